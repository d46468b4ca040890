// The main frame offscreen: menus, shortcuts, tool bars, prompts, bar toggles, New, Exit,
// help and About, and the frame pictures as painted.
#include "editor/core/strings.h"
#include "editor/ui/display_field.h"
#include "tests/editor/ui/ui_fixture.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

using namespace k7::editor;
using k7::test::UiTest;
using k7::test::WhenModal;

namespace {

class Frame : public UiTest {};

// Separators become "-" so that a whole menu, including its separators, compares as one vector.
std::vector<std::string> Texts(const QList<QAction*>& actions) {
    std::vector<std::string> out;
    for (QAction* a : actions) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
}

}  // namespace

TEST_F(Frame, MenusShortcutsAndPrompts) {
    Open();
    QList<QAction*> menus = frame->menuBar()->actions();
    // Menu titles are compared with their mnemonic markers, so a changed access key fails here.
    EXPECT_EQ(Texts(menus),
              (std::vector<std::string>{"File(&F)", "Edit(&E)", "View(&V)", "Remote(&R)", "Help(&H)"}));
    EXPECT_EQ(Texts(menus[0]->menu()->actions()),
              (std::vector<std::string>{"New(&N)", "Open(&O)...", "Add(&L)...", "Save(&S)", "Save As(&A)...", "-",
                                        "Send(&P)...", "-", "Exit(&X)"}));
    // An empty shortcut in the table means the action must have no shortcut at all.
    struct Case {
        CommandId id;
        const char* shortcut;
        const char* status;
        const char* tooltip;
    } cases[] = {
        {CommandId::New, "Ctrl+N", "Create new file.", "New"},
        {CommandId::SaveAs, "Ctrl+A", "Save activ file as", "Save As"},
        {CommandId::Send, "Ctrl+P", "Send data to printer", "Send"},
        {CommandId::Delete, "Del", "Delete selected section", "Delete"},
        {CommandId::Help, "F1", "Displays the help for the current task or command.", "Help"},
        {CommandId::PageSetting, "", "Page Format Settings", "Page Format Setinng"},
        {CommandId::Numbering, "", "Creates page numbering data from the cursor page. ", "Numbering"},
    };
    for (const Case& c : cases) {
        QAction* a = frame->Action(c.id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shortcut().toString().toStdString(), c.shortcut);
        EXPECT_EQ(a->statusTip().toStdString(), c.status);
        EXPECT_EQ(a->toolTip().toStdString(), c.tooltip);
    }
    EXPECT_EQ(frame->IdleLabel()->text().toStdString(), "Press [F1] to display the help menu.");
    // The spooler label has to name the spool folder inside this test's own folder.
    EXPECT_NE(frame->SpoolerLabel()->text().toStdString().find((dir / "spool").string()), std::string::npos);
}

TEST_F(Frame, ToolBarsAndToggles) {
    Open();
    EXPECT_EQ(frame->DataBar()->actions().size(), 3);
    EXPECT_EQ(frame->SendBar()->actions().front(), frame->Action(CommandId::Send));
    EXPECT_EQ(frame->EditBar()->actions().size(), 14);
    QAction* toggle = frame->Action(CommandId::ToggleEditBar);
    EXPECT_TRUE(toggle->isChecked());
    // Executing the toggle hides the bar and unchecks its action together, so the menu tick
    // follows the bar.
    frame->Execute(CommandId::ToggleEditBar);
    EXPECT_FALSE(frame->EditBar()->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    frame->Execute(CommandId::ToggleStatusBar);
    EXPECT_FALSE(frame->statusBar()->isVisible());
    EXPECT_FALSE(frame->Action(CommandId::ToggleStatusBar)->isChecked());
}

TEST_F(Frame, EditingDisablesPageCommandsAndEnablesTextCommands) {
    AddPages({"A"});
    Open();
    // Before editing, page commands are available and text commands are not.
    EXPECT_TRUE(frame->Action(CommandId::PageCopy)->isEnabled());
    EXPECT_FALSE(frame->Action(CommandId::Cut)->isEnabled());
    // Typing a letter opens the line editor; while it is open, page commands and Send are disabled
    // and Cut is enabled.
    QTest::keyClicks(&Grid(), "B");
    EXPECT_FALSE(frame->Action(CommandId::PageCopy)->isEnabled());
    EXPECT_FALSE(frame->Action(CommandId::Send)->isEnabled());
    EXPECT_TRUE(frame->Action(CommandId::Cut)->isEnabled());
    Editor(0).selectAll();
    frame->Execute(CommandId::Cut);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "") << "the cut goes through the length rule and into the page";
    // Paste puts back the cut text.
    frame->Execute(CommandId::Paste);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "AB") << "typing went on after the page's text";
}

TEST_F(Frame, NewAsksAboutUnsavedChanges) {
    AddPages({"A"});
    doc.SetModifiedFlag();
    Open();
    // Cancel at the save prompt stops New and leaves the one page in place.
    messages.answers = {MsgAnswer::Cancel};
    frame->Execute(CommandId::New);
    EXPECT_EQ(doc.PageCount(), 1u);
    // No discards the changes and New goes ahead, so the prompt appears twice in all.
    messages.answers = {MsgAnswer::No};
    frame->Execute(CommandId::New);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Save changes to Untitled ?", "Save changes to Untitled ?"}));
    EXPECT_EQ(doc.PageCount(), 0u);
    // The emptied grid keeps its header and the new-page row, numbered 1 and padded to four
    // characters, with the cursor on it.
    EXPECT_EQ(Grid().Rows(), 2);
    EXPECT_EQ(Grid().TextMatrix(1, kColPage).toStdString(), "   1");
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), kColFirstLine);
}

TEST_F(Frame, ClosingCancelledKeepsTheWindow) {
    AddPages({"A"});
    doc.SetModifiedFlag();
    Open();
    messages.answers = {MsgAnswer::Cancel};
    // Cancel at the save prompt makes close() return false and leaves the window open.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(Frame, HelpFileMissingShowsItsPath) {
    Open();
    frame->Execute(CommandId::Help);
    // The help file is looked for in the test folder, where it is absent, so the message gives the
    // full path that was tried.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Not Exist Html Help File\n\n   File Path [ " +
                                                         (dir / "K-7ProPC.html").string() + " ]"});
}

TEST_F(Frame, AboutBox) {
    Open();
    bool shown = false;
    WhenModal([&](QWidget* w) {
        shown = true;
        EXPECT_EQ(w->windowTitle().toStdString(), "K-7DuoPC Version Info");
        bool has_text = false;
        // The version text may be in any label of the dialog, so all of its labels are searched.
        for (QLabel* label : w->findChildren<QLabel*>()) has_text |= label->text() == "K-7DuoPC Version 3.01";
        EXPECT_TRUE(has_text);
        qobject_cast<QDialog*>(w)->accept();
    });
    frame->Execute(CommandId::About);
    EXPECT_TRUE(shown);
}

TEST(FramePictures, PaintedAsTheirGeometry) {
    // This plain test has no fixture, so the shared application has to be created before any
    // widget.
    k7::test::App();
    ui::FramePictureField field;
    field.resize(44, 24);
    field.SetFrame(1);
    QImage box = field.grab().toImage();
    // Frame 1 paints a black border near the edge at (4, 4) and leaves the inside at (20, 12)
    // white.
    EXPECT_EQ(box.pixelColor(4, 4), QColor(Qt::black));
    EXPECT_EQ(box.pixelColor(20, 12), QColor(Qt::white));
    field.SetFrame(6);
    QImage nothing = field.grab().toImage();
    // Frame 6 paints nothing at all, so the centre pixel is not white.
    EXPECT_NE(nothing.pixelColor(20, 12), QColor(Qt::white)) << "not even the white background";
}
