// The Send dialog's preflight: its summary of the document, its details in page order, and an
// entry choosing its page in the grid while the dialog is open.
#include "editor/ui/job_dialogs.h"
#include "editor/ui/preflight_view.h"
#include "tests/editor/ui/ui_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace k7::editor;
using k7::test::UiTest;
using k7::test::WhenModal;

namespace {

class SendPreflight : public UiTest {};

}  // namespace

TEST_F(SendPreflight, SummaryDetailsAndChoosingAPage) {
    AddPages({"ABC", "ABC", "", "ABC", std::string(48, 'A').c_str()});
    Open();
    std::vector<std::string> entries;
    int row_after_choice = -1;
    bool details_hidden_at_first = false;
    std::string summary;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<ui::SendDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        auto* preflight = dialog->findChild<ui::PreflightView*>();
        ASSERT_NE(preflight, nullptr);
        summary = preflight->Summary()->text().toStdString();
        details_hidden_at_first = preflight->Details()->isHidden();
        preflight->DetailsButton()->click();
        for (int i = 0; i < preflight->Details()->count(); ++i)
            entries.push_back(preflight->Details()->item(i)->text().toStdString());
        preflight->Details()->setCurrentRow(2);
        row_after_choice = View().Operations().State().current_row;
        dialog->reject();
    });
    frame->Execute(CommandId::Send);
    // Four pages with lettering, 13 mm three times and 148 mm once.
    EXPECT_EQ(summary, "4 of 5 pages to send: 4 pieces, 0.187 m of tube. 1 blank (skipped), 1 full, 1 runs of "
                       "identical pages.");
    EXPECT_TRUE(details_hidden_at_first);
    EXPECT_EQ(entries, (std::vector<std::string>{"Pages 1-2: 2 identical pages", "Page 3: no lettering, skipped",
                                                 "Page 5: full, no room for another character"}));
    EXPECT_EQ(row_after_choice, 5);
    EXPECT_EQ(View().Operations().State().current_row, 5);
    EXPECT_TRUE(messages.Texts().empty());
}
