// Dialog windows offscreen through the main frame: Page Setting on a mixed selection, Default
// Setting, Numbering runs, Send and Print through a spool folder, and the dialogs' refusals.
#include "editor/core/strings.h"
#include "editor/ui/format_dialog.h"
#include "editor/ui/frame_list.h"
#include "editor/ui/job_dialogs.h"
#include "editor/ui/numbering_dialog.h"
#include "editor/ui/print_fields.h"
#include "editor/ui/store_fields.h"
#include "editor/ui/up_down_edit.h"
#include "tests/editor/ui/ui_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

using namespace k7::editor;
using k7::test::UiTest;
using k7::test::WhenModal;

namespace {

// Fixture for dialogs opened through the frame; SpoolJobs reads back whatever Send, Print and Save
// Data wrote into the spool folder.
class Dialogs : public UiTest {
protected:
    // Chooses a list entry as the user does.
    static void Choose(QComboBox* box, int index) {
        // setCurrentIndex alone never emits activated, which Qt emits only for user choices, so
        // the signal is emitted here to make the dialog react as it would to a click.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    std::vector<std::string> SpoolJobs() {
        std::vector<std::string> jobs;
        // Jobs are read in number order from 1 and stop at the first missing number, so a gap
        // hides any later job.
        for (int n = 1; std::filesystem::exists(dir / Name(n)); ++n) jobs.push_back(k7::test::ReadFile(dir / Name(n)));
        return jobs;
    }
    static std::string Name(int n) {
        char name[32];
        // Zero-pads to six digits: job 12 is read from spool/000012.prn.
        std::snprintf(name, sizeof name, "spool/%06d.prn", n);
        return name;
    }
};

}  // namespace

TEST_F(Dialogs, PageSettingOnAMixedSelectionAsksBeforeChangingWhatItCan) {
    // With a 20 mm cut length, the five-letter second page holds its lettering at size 3 but not
    // at the larger size chosen below, so only pages one and three can change.
    AddPages({"AB", "ABCDE", "CD"});
    for (const auto& p : doc.Pages()) {
        p->CutLength = 1;
        p->CutLengthVal = 20;  // 3N + 4 with 3mm characters, 6N + 4 with "6mm Norm"
    }
    // The third page's count differs from the others, so the dialog's count field starts at 1
    // instead of showing a shared value.
    doc.PageAt(2)->RepeatPrint = 5;
    Open();
    // The release on row 3 sets the selection that Page Setting works on; all three pages are
    // checked afterwards.
    View().Operations().OnMouseReleased(3);
    bool shown = false;
    // The handler runs when the next modal dialog opens, so it must be registered before Execute,
    // which blocks until the dialog closes.
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<ui::FormatSettingDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Change Format");
        EXPECT_EQ(dialog->Continuous()->Text().toStdString(), "1") << "differing counts start at 1";
        Choose(dialog->CharacterSize(), 5);
        dialog->accept();
    });
    // The queued Yes answers the question about changing only the pages that can be changed.
    messages.answers = {MsgAnswer::Yes};
    frame->Execute(CommandId::PageSetting);
    ASSERT_TRUE(shown);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"There is a page which cannot be changed.\nIs a possible page changed?"});
    EXPECT_EQ(doc.PageAt(0)->CharacterSize, 5);
    EXPECT_EQ(doc.PageAt(1)->CharacterSize, 3) << "its lettering no longer fits";
    EXPECT_EQ(doc.PageAt(2)->CharacterSize, 5);
    // The count of 1 shown in the dialog is written to every changed page, replacing the third
    // page's 5.
    EXPECT_EQ(doc.PageAt(2)->RepeatPrint, 1);
    EXPECT_EQ(Grid().TextMatrix(3, kColContinuous).toStdString(), "1");
    // After the change the cursor is back on the first page's first line.
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), kColFirstLine);
}

TEST_F(Dialogs, DefaultSettingForTheCurrentDocumentOnly) {
    AddPages({"A"});
    Open();
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<ui::FormatSettingDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Default Setting");
        EXPECT_TRUE(dialog->ApplyToCurrentOnly()->isVisibleTo(dialog));
        Choose(dialog->CharacterSize(), 1);
        dialog->ApplyToCurrentOnly()->setChecked(true);
        dialog->accept();
    });
    frame->Execute(CommandId::DefaultSetting);
    // Applying to the current document changes the defaults in memory while the saved profile
    // keeps its old value.
    EXPECT_EQ(defaults.Get().CharacterSize, 1);
    EXPECT_EQ(ReadProfileFormat(defaults.Profile()).CharacterSize, 3) << "the profile keeps its value";
    ClickCell(2, kColFirstLine);
    QTest::keyClicks(&Grid(), "B");
    // The page made by typing in the new-page row takes the in-memory defaults, so it gets size 1.
    EXPECT_EQ(doc.PageAt(1)->CharacterSize, 1);
}

TEST_F(Dialogs, NumberingRunFromTheLineEditor) {
    AddPages({"", "end"});
    Open();
    // Typing N in the grid opens the line editor on page 1, and the next keys extend its text to
    // "No.", which the numbering run uses as the prefix.
    QTest::keyClicks(&Grid(), "N");
    QTest::keyClicks(&Editor(0), "o.");
    ASSERT_TRUE(Editor(0).hasFocus());
    ASSERT_TRUE(frame->Action(CommandId::Numbering)->isEnabled());
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<ui::NumberingDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->accept();  // no mode yet: refused, the dialog stays
        EXPECT_TRUE(dialog->isVisible());
        Choose(dialog->Mode(), 0);
        QTest::keyClicks(dialog->Start(), "1");
        QTest::keyClicks(dialog->End(), "3");
        // Start 1 and end 3 have the same length, so there is nothing to pad.
        EXPECT_FALSE(dialog->Padding()->isEnabled());
        dialog->accept();
    });
    frame->Execute(CommandId::Numbering);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Select the numbering Mode."});
    // The run numbers pages from the cursor page: "No." becomes "No.1", "No.2" and "No.3" are
    // inserted after it, and "end" follows them.
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"No.1", "No.2", "No.3", "end"}));
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().TextMatrix(3, kColFirstLine).toStdString(), "No.3");
}

TEST_F(Dialogs, NumberingDialogRules) {
    ui::NumberingDialog dialog(2, cp, messages);
    // No mode is chosen yet, so the start field is disabled.
    EXPECT_FALSE(dialog.Start()->isEnabled());
    Choose(dialog.Mode(), 1);
    QTest::keyClicks(dialog.End(), "f");
    // In mode 1 a typed lower-case letter is stored in upper case.
    EXPECT_EQ(dialog.End()->Text().toStdString(), "F");
    QTest::keyClicks(dialog.End(), "f");
    EXPECT_EQ(dialog.End()->Text().toStdString(), "FF");
    EXPECT_TRUE(dialog.Padding()->isEnabled()) << "start 0 and end FF differ in length";
    dialog.End()->stepBy(1);
    // FF is the highest value this field holds, so a further step leaves it unchanged.
    EXPECT_EQ(dialog.End()->Text().toStdString(), "FF");
    Choose(dialog.Mode(), 2);
    // Switching to mode 2 resets the start to A; start and end then have equal length, so padding
    // is disabled and shows no entry.
    EXPECT_EQ(dialog.Start()->Text().toStdString(), "A");
    EXPECT_FALSE(dialog.Padding()->isEnabled());
    EXPECT_EQ(dialog.Padding()->currentIndex(), -1);
}

TEST_F(Dialogs, SendThroughTheSpoolFolder) {
    AddPages({"ABC", ""});
    Open();
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<ui::SendDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // The name field is disabled until the store box is ticked.
        EXPECT_FALSE(dialog->Store()->Name()->isEnabled());
        dialog->StoreBox()->click();
        dialog->accept();  // empty name: refused
        dialog->Store()->Name()->setText("RUN1");
        // setText does not emit textEdited, so the signal is emitted by hand for the model to take
        // the name.
        emit dialog->Store()->Name()->textEdited("RUN1");
        Choose(dialog->Store()->Folder(), 1);
        dialog->accept();
    });
    frame->Execute(CommandId::Send);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Enter a file name of 1 to 8 characters."});
    // Exactly one job is written, even though the dialog was accepted twice, and it holds only the
    // lettered page "ABC", not the blank one.
    EXPECT_EQ(SpoolJobs(),
              std::vector<std::string>{"\x1B" "D\x1B" "F0\x1BK0\x1BG1\x1BS3\x1BG1\x1BP0\x1BY\x1BR001ABC\x1B" "E"
                                       "\x1BM1RUN1            "});
}

TEST_F(Dialogs, SendWithNoLetteringShowsNoDialog) {
    AddPages({""});
    Open();
    frame->Execute(CommandId::Send);
    // With no lettering on any page, the refusal comes before a dialog is shown, so no modal
    // handler is needed and nothing is spooled.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"No character data."});
    EXPECT_TRUE(SpoolJobs().empty());
}

TEST_F(Dialogs, StartPrintRemembersTheMediumForTheNextSend) {
    Open();
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<ui::PrintDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Fields()->Media()->currentText().toStdString(), "Label");
        EXPECT_EQ(dialog->Fields()->Size()->currentText().toStdString(), "9mm");
        // Choosing media entry 5 disables the size list; entry 4 enables it again before a size is
        // picked.
        Choose(dialog->Fields()->Media(), 5);
        EXPECT_FALSE(dialog->Fields()->Size()->isEnabled());
        Choose(dialog->Fields()->Media(), 4);
        Choose(dialog->Fields()->Size(), 5);
        dialog->accept();
    });
    frame->Execute(CommandId::StartPrint);
    // Start Print writes a job of its own straight away.
    EXPECT_EQ(SpoolJobs(), std::vector<std::string>{"\x1BI4501"});
    // A Send dialog built from what the frame remembers opens with the medium and size just chosen
    // for printing.
    ui::SendDialog next(frame->Remembered(), cp, messages);
    EXPECT_EQ(next.Print()->Media()->currentText().toStdString(), "Clear tube");
    EXPECT_EQ(next.Print()->Size()->currentText().toStdString(), "6.5mm");
    EXPECT_FALSE(next.Print()->Media()->isEnabled()) << "printing is not ticked";
}

TEST_F(Dialogs, SaveDataRefusesUntilNameAndFolderAreGiven) {
    Open();
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<ui::SaveDataDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // A name is given but no folder, so the first accept is refused with a message and the
        // dialog stays open.
        dialog->Fields()->Name()->setText("ABCDEFGH");
        emit dialog->Fields()->Name()->textEdited("ABCDEFGH");
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        // Rejecting closes the dialog without writing any job.
        dialog->reject();
    });
    frame->Execute(CommandId::SaveData);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Select the Folder No."});
    EXPECT_TRUE(SpoolJobs().empty());
}

TEST_F(Dialogs, FileNameEditTakesAtMostEightBytes) {
    SaveDialogModel model;
    QWidget parent;
    ui::StoreFieldsView view(model.Fields(), cp, &parent);
    view.Name()->setText("ABCDEFGH");
    emit view.Name()->textEdited("ABCDEFGH");
    // Nine characters are one too many: the edit falls back to the eight it held, and the model
    // never takes the ninth.
    view.Name()->setText("ABCDEFGHI");
    emit view.Name()->textEdited("ABCDEFGHI");
    EXPECT_EQ(view.Name()->text().toStdString(), "ABCDEFGH");
    EXPECT_EQ(model.Fields().Name(), "ABCDEFGH");
}

TEST_F(Dialogs, FormatDialogDependentControls) {
    auto model = std::make_unique<FormatDialogModel>(kModeDefaultSetting, defaults.Get(), defaults, cp);
    ui::FormatSettingDialog dialog(std::move(model), messages);
    // With the default setting the set length field is disabled until Specify is clicked.
    EXPECT_FALSE(dialog.SetLength()->isEnabled());
    EXPECT_FALSE(dialog.Alignment()->isEnabled()) << "Automatic forces Centered";
    Choose(dialog.CharacterSize(), 4);
    // Character size 4 leaves no choice of line count, so the lines list is disabled.
    EXPECT_FALSE(dialog.Lines()->isEnabled());
    dialog.Specify()->click();
    EXPECT_TRUE(dialog.SetLength()->isEnabled());
    EXPECT_TRUE(dialog.Alignment()->isEnabled());
    // Five steps up from the default set length end at 13.
    dialog.SetLength()->stepBy(5);
    EXPECT_EQ(dialog.SetLength()->Text().toStdString(), "13");
}
