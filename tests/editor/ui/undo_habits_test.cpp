// Offscreen: undo and redo from the keyboard and the Edit menu, Escape in a line editor, and
// selections extended with Shift.
#include "editor/ui/message_box.h"
#include "tests/editor/ui/ui_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QMouseEvent>

using namespace k7::editor;
using k7::test::UiTest;

namespace {

// Adds nothing to UiTest; it only names this group of tests.
class Habits : public UiTest {};

}  // namespace

TEST_F(Habits, UndoAndRedoFromKeysAndMenu) {
    Fill(4);
    Open();
    // Both actions are looked up once, and their enabled state and text are checked after each
    // step.
    QAction* undo = frame->Action(CommandId::Undo);
    QAction* redo = frame->Action(CommandId::Redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text().toStdString(), "Undo(&U)");

    // Row 2 holds "P2", because rows count from the header row.
    ClickCell(2, kColFirstLine);
    frame->Execute(CommandId::PageDelete);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1", "P3", "P4"}));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text().toStdString(), "Undo Page Delete(&U)");
    // The asterisk in the title marks unsaved changes.
    EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled* - K-7DuoPC");

    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(Grid().TextMatrix(2, kColFirstLine).toStdString(), "P2");
    EXPECT_EQ(redo->text().toStdString(), "Redo Page Delete(&Y)");
    // Undoing the only edit returns the document to its unmodified state.
    EXPECT_FALSE(doc.IsModified());

    // Ctrl+Shift+Z redoes like Ctrl+Y, and each redo deletes "P2" again.
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1", "P3", "P4"}));
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&Grid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1", "P3", "P4"}));
    // With three pages the grid has two rows beyond them, one of which is the header row.
    EXPECT_EQ(Grid().Rows(), 5);
}

TEST_F(Habits, EscapeRestoresTheCell) {
    Fill(2);
    // Fill leaves the document modified, so the flag is cleared here to show that Escape leaves
    // nothing to save.
    doc.SetModifiedFlag(false);
    Open();
    ClickCell(2, kColFirstLine);
    // A keystroke on the grid opens editor 0 on the cell's text and writes through to the page as
    // typed, giving "P2X" before any commit.
    QTest::keyClicks(&Grid(), "X");
    ASSERT_TRUE(Editor(0).isVisible());
    EXPECT_EQ(doc.PageAt(1)->FirstLine, "P2X");
    // Escape puts back both the page and the cell and records no undo step.
    QTest::keyClick(&Editor(0), Qt::Key_Escape);
    EXPECT_FALSE(Editor(0).isVisible());
    EXPECT_EQ(doc.PageAt(1)->FirstLine, "P2");
    EXPECT_EQ(Grid().TextMatrix(2, kColFirstLine).toStdString(), "P2");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(frame->Action(CommandId::Undo)->isEnabled());

    // A committed edit is one step.
    ClickCell(1, kColFirstLine);
    QTest::keyClicks(&Grid(), "YZ");
    // Return commits both characters as one undo step, so one Undo restores "P1".
    QTest::keyClick(&Editor(0), Qt::Key_Return);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "P1YZ");
    frame->Execute(CommandId::Undo);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "P1");
}

TEST_F(Habits, ShiftExtendsTheSelectionAndSelectAllTakesEveryPage) {
    Fill(6);
    Open();
    ClickCell(2, kColFirstLine);
    // Shift-click extends from the anchor on row 2 to row 4.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, Grid().CellRect(4, kColFirstLine).center());
    EXPECT_EQ(View().Operations().State().sel_first, 2);
    EXPECT_EQ(View().Operations().State().sel_last, 4);
    QTest::keyClick(&Grid(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(View().Operations().State().sel_last, 5);
    // Four steps move the free end from 5 past the anchor to 1, so the selection becomes rows 1 to
    // 2.
    QTest::keyClick(&Grid(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&Grid(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&Grid(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&Grid(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(View().Operations().State().sel_first, 1);
    EXPECT_EQ(View().Operations().State().sel_last, 2) << "the anchor stays on row 2";
    // Selected rows show cyan in the selection column.
    EXPECT_EQ(Grid().CellBackColor(1, kColSelection), QColor(0, 255, 255));
    frame->Execute(CommandId::PageDelete);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P3", "P4", "P5", "P6"}));

    frame->Execute(CommandId::SelectAll);
    // Select All covers rows 1 to 4, every page left after the delete.
    EXPECT_EQ(View().Operations().State().sel_last, 4);
    frame->Execute(CommandId::PageDelete);
    EXPECT_EQ(doc.PageCount(), 0u);
}

TEST_F(Habits, TextOnTheClipboardBothWays) {
    Fill(3);
    Open();
    ClickCell(2, kColFirstLine);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, Grid().CellRect(3, kColFirstLine).center());
    frame->Execute(CommandId::PageCopy);
    // Each page becomes one line of tab-separated fields; the third field is the repeat count,
    // which the paste below reads as 5 into RepeatPrint.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "P2\t\t1\nP3\t\t1\n");

    // Rows as a spreadsheet copies them: the CSV import's rules, the default format.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Caf\xC3\xA9\t\t5\nX,Y\n"));
    // Pasting with the cursor on row 1 inserts the pages before "P1"; "é" arrives as the code page
    // 1252 byte, and the comma stays inside "X,Y".
    ClickCell(1, kColFirstLine);
    ASSERT_TRUE(frame->Action(CommandId::PagePaste)->isEnabled());
    frame->Execute(CommandId::PagePaste);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"Caf\xE9", "X,Y", "P1", "P2", "P3"}));
    EXPECT_EQ(doc.PageAt(0)->RepeatPrint, 5);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(frame->Action(CommandId::Undo)->text().toStdString(), "Undo Page Paste(&U)");

    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xE3\x81\x82\n"));  // not in code page 1252
    // The whole paste is refused: the count stays at 5, and one message names the failing line.
    frame->Execute(CommandId::PagePaste);
    EXPECT_EQ(doc.PageCount(), 5u);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("Line 1 of the CSV file"), std::string::npos);
}

TEST_F(Habits, ADragShowsItsSelectionBeforeTheButtonIsReleased) {
    Fill(6);
    Open();
    QPoint from = Grid().CellRect(2, kColSelection).center(), to = Grid().CellRect(4, kColSelection).center();
    QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, from);
    // The move carries the held left button and no release, so the highlighting below must happen
    // during the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), Grid().viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Grid().viewport(), &move);
    for (int row = 2; row <= 4; ++row) EXPECT_EQ(Grid().CellBackColor(row, kColSelection), QColor(0, 255, 255)) << row;
    // Row 5 lies outside the drag and keeps the fixed-cell colour.
    EXPECT_EQ(Grid().CellBackColor(5, kColSelection), Grid().BackColorFixed());
    QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(View().Operations().State().sel_first, 2);
    EXPECT_EQ(View().Operations().State().sel_last, 4);
}

TEST_F(Habits, AMessageBoxIsWideEnoughForItsTitle) {
    Open();
    ui::MessageBoxSink sink;
    int title = 0, width = 0;
    // Measures the title in pixels and the dialog's width, then accepts so that Show returns.
    k7::test::WhenModal([&](QWidget* w) {
        title = w->fontMetrics().horizontalAdvance(w->windowTitle());
        width = w->width();
        qobject_cast<QDialog*>(w)->accept();
    });
    sink.Show("Hi");
    // The box must be over 100 pixels wider than its title text.
    EXPECT_GT(width, title + 100);
}
