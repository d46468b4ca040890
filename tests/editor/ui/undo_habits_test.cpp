// Offscreen: undo and redo from the keyboard and the Edit menu, Escape in a line editor, and
// selections extended with Shift.
#include "tests/editor/ui/ui_fixture.h"

#include <QAction>

using namespace k7::editor;
using k7::test::UiTest;

namespace {

class Habits : public UiTest {};

}  // namespace

TEST_F(Habits, UndoAndRedoFromKeysAndMenu) {
    Fill(4);
    Open();
    QAction* undo = frame->Action(CommandId::Undo);
    QAction* redo = frame->Action(CommandId::Redo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text().toStdString(), "Undo(&U)");

    ClickCell(2, kColFirstLine);
    frame->Execute(CommandId::PageDelete);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1", "P3", "P4"}));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text().toStdString(), "Undo Page Delete(&U)");
    EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled* - K-7DuoPC");

    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(Grid().TextMatrix(2, kColFirstLine).toStdString(), "P2");
    EXPECT_EQ(redo->text().toStdString(), "Redo Page Delete(&Y)");
    EXPECT_FALSE(doc.IsModified());

    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1", "P3", "P4"}));
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&Grid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1", "P3", "P4"}));
    EXPECT_EQ(Grid().Rows(), 5);
}

TEST_F(Habits, EscapeRestoresTheCell) {
    Fill(2);
    doc.SetModifiedFlag(false);
    Open();
    ClickCell(2, kColFirstLine);
    QTest::keyClicks(&Grid(), "X");
    ASSERT_TRUE(Editor(0).isVisible());
    EXPECT_EQ(doc.PageAt(1)->FirstLine, "P2X");
    QTest::keyClick(&Editor(0), Qt::Key_Escape);
    EXPECT_FALSE(Editor(0).isVisible());
    EXPECT_EQ(doc.PageAt(1)->FirstLine, "P2");
    EXPECT_EQ(Grid().TextMatrix(2, kColFirstLine).toStdString(), "P2");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(frame->Action(CommandId::Undo)->isEnabled());

    // A committed edit is one step.
    ClickCell(1, kColFirstLine);
    QTest::keyClicks(&Grid(), "YZ");
    QTest::keyClick(&Editor(0), Qt::Key_Return);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "P1YZ");
    frame->Execute(CommandId::Undo);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "P1");
}

TEST_F(Habits, ShiftExtendsTheSelectionAndSelectAllTakesEveryPage) {
    Fill(6);
    Open();
    ClickCell(2, kColFirstLine);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, Grid().CellRect(4, kColFirstLine).center());
    EXPECT_EQ(View().Operations().State().sel_first, 2);
    EXPECT_EQ(View().Operations().State().sel_last, 4);
    QTest::keyClick(&Grid(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(View().Operations().State().sel_last, 5);
    QTest::keyClick(&Grid(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&Grid(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&Grid(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&Grid(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(View().Operations().State().sel_first, 1);
    EXPECT_EQ(View().Operations().State().sel_last, 2) << "the anchor stays on row 2";
    EXPECT_EQ(Grid().CellBackColor(1, kColSelection), QColor(0, 255, 255));
    frame->Execute(CommandId::PageDelete);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P3", "P4", "P5", "P6"}));

    frame->Execute(CommandId::SelectAll);
    EXPECT_EQ(View().Operations().State().sel_last, 4);
    frame->Execute(CommandId::PageDelete);
    EXPECT_EQ(doc.PageCount(), 0u);
}
