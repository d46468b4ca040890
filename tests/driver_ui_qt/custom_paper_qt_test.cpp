// The Custom Paper Size dialog of template 112 offscreen: its controls, its messages with
// the dialog kept open, and OK and Cancel.
#include "driver/ui/page_procedures.h"
#include "driver/ui/page_resources.h"
#include "driver/ui/qt/qt_dialog.h"
#include "driver/ui/sheet_context.h"
#include "tests/driver_ui_qt/qt_fixture.h"

#include <QLineEdit>

#include <memory>

namespace k7::test {
namespace {

namespace cp = ui::custom_paper;
namespace dlg = platform::dialog;
using drv::Field;

// The context is a document one in prompt mode for the printer, so the dialog reads and writes
// context_->working.
class CustomPaperQtTest : public QtSheetTest {
protected:
    CustomPaperQtTest() {
        ui::DocumentPropertyHeader header;
        header.printer = &printer_;
        header.device_name = u"K-7Duo";
        header.mode = ui::kModePrompt;
        context_.reset(ui::CreateSheetContext(&header, nullptr));
    }
    // act is scheduled for the modal dialog before RunTemplate blocks; the last argument counts
    // the change notices the procedure sends into changes_.
    std::intptr_t Run(std::function<void(QWidget*)> act) {
        WhenModal(std::move(act));
        return ui::qt::QtDialog::RunTemplate(nullptr, ui::kCustomPaperTemplate, &ui::CustomPaperProc,
                                             reinterpret_cast<std::intptr_t>(context_.get()), [this] { ++changes_; });
    }
    // Selecting everything first makes the typed text replace the edit's value instead of being
    // added to it.
    static void Type(QWidget* dialog, std::int32_t id, const char* text) {
        auto* edit = ControlOf<QLineEdit>(dialog, id);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }

    // The deleter is a function pointer, so the context is destroyed through DestroySheetContext.
    std::unique_ptr<ui::SheetContext, void (*)(ui::SheetContext*)> context_{nullptr, &ui::DestroySheetContext};
    int changes_ = 0;
};

TEST_F(CustomPaperQtTest, ChecksTheExtentsAndStoresTheSize) {
    const std::intptr_t result = Run([this](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Custom Paper Size"));
        for (std::int32_t id :
             {cp::kWidthEdit, cp::kWidthSpin, cp::kHeightEdit, cp::kHeightSpin, dlg::kIdOk, dlg::kIdCancel})
            EXPECT_NE(ControlOf(dialog, id), nullptr) << id;
        EXPECT_EQ(ControlOf<QLineEdit>(dialog, cp::kWidthEdit)->text(), QStringLiteral("40"));
        EXPECT_EQ(ControlOf<QLineEdit>(dialog, cp::kHeightEdit)->maxLength(), 4);
        // 121 is one above the width maximum of 120: OK shows a message owned by the dialog, and
        // the dialog stays open.
        Type(dialog, cp::kWidthEdit, "121");
        ControlOf<QPushButton>(dialog, dlg::kIdOk)->click();
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].text, u"Custom Paper Size Error!! ( Width : min.40 - max.120 )");
        EXPECT_EQ(messages_[0].owner, static_cast<const void*>(dialog));
        EXPECT_TRUE(dialog->isVisible());
        Type(dialog, cp::kWidthEdit, "90");
        Type(dialog, cp::kHeightEdit, "1501");
        ControlOf<QPushButton>(dialog, dlg::kIdOk)->click();
        ASSERT_EQ(messages_.size(), 2u);
        EXPECT_EQ(messages_[1].text, u"Custom Paper Size Error!! ( Hight : min.80 - max.1500 )");
        // Width 90 is already in the working settings even though the height failed, so a valid
        // width is stored before the height is checked.
        EXPECT_EQ(context_->working.Get(Field::CustomWidth), 90);
        Type(dialog, cp::kHeightEdit, "1500");
        ControlOf<QPushButton>(dialog, dlg::kIdOk)->click();
    });
    // Only the third OK closes the dialog, and it sends exactly one change notice.
    EXPECT_EQ(result, dlg::kIdOk);
    EXPECT_EQ(context_->working.Get(Field::CustomLength), 1500);
    EXPECT_EQ(changes_, 1);
}

// Escape is the Cancel button: the dialog closes with 2 and the size stays.
TEST_F(CustomPaperQtTest, EscapeCancels) {
    const std::intptr_t result = Run([](QWidget* dialog) {
        Type(dialog, cp::kWidthEdit, "100");
        // The typed width is never stored when Escape closes the dialog.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(result, dlg::kIdCancel);
    EXPECT_EQ(context_->working.Get(Field::CustomWidth), 0);
}

}  // namespace
}  // namespace k7::test
