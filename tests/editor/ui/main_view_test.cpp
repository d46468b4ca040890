// The main view offscreen: typing under the length rule, the new-page row, keys, page commands
// through the real clipboard, the page limit, colours and the display fields.
#include "editor/core/strings.h"
#include "editor/ui/display_field.h"
#include "tests/editor/ui/ui_fixture.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>

using namespace k7::editor;
using k7::test::UiTest;

namespace {

class MainView : public UiTest {};

}  // namespace

TEST_F(MainView, StartsOnRowOneColumnTwoWithTheGridFilled) {
    AddPages({"AB", "CD"});
    Open();
    // Four rows: the header, two pages and the new-page row.
    EXPECT_EQ(Grid().Rows(), 4);
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), kColFirstLine);
    EXPECT_EQ(Grid().TextMatrix(0, 2).toStdString(), "1st Line");
    EXPECT_EQ(Grid().TextMatrix(2, kColFirstLine).toStdString(), "CD");
    EXPECT_EQ(Grid().TextMatrix(3, kColPage).toStdString(), "   3");
    EXPECT_EQ(Grid().TextMatrix(3, kColContinuous).toStdString(), "");
    // Only the cursor row's selection cell is cyan; other rows keep the fixed-cell colour.
    EXPECT_EQ(Grid().CellBackColor(1, kColSelection), QColor(0, 255, 255));
    EXPECT_EQ(Grid().CellBackColor(2, kColSelection), Grid().BackColorFixed());
    EXPECT_EQ(Grid().CellBackColor(1, kColFirstLine), QColor(255, 255, 255));
}

TEST_F(MainView, TypingUnderTheLengthRule) {
    PageFormat f = defaults.Get();
    f.CutLength = 1;
    // 3 x 3 + 4 = 13 fits exactly, while four characters would need 16 mm.
    f.CutLengthVal = 13;  // 3N + 4 <= 13: three characters
    defaults.Set(f);
    Open();
    QTest::keyClicks(&Grid(), "A");
    ASSERT_TRUE(Editor(0).isVisible());
    EXPECT_EQ(Editor(0).text().toStdString(), "A");
    // The setting button stays disabled while the line editor is open.
    EXPECT_FALSE(View().SettingButton()->isEnabled());
    QTest::keyClicks(&Editor(0), "BC");
    ASSERT_EQ(doc.PageCount(), 1u);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "ABC");
    EXPECT_EQ(Grid().TextMatrix(1, kColFirstLine).toStdString(), "ABC");
    // Once the typed text is on a page, the grid shows that page's lettering and count, and a
    // fresh new-page row is added below it.
    EXPECT_EQ(Grid().TextMatrix(1, kColContinuous).toStdString(), "1");
    EXPECT_EQ(Grid().Rows(), 3) << "a new new-page row";

    Editor(0).setCursorPosition(1);
    QTest::keyClicks(&Editor(0), "X");
    // A fourth character breaks the 13 mm limit, so the insert is refused with a message.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Input data exceeds set length."});
    EXPECT_EQ(Editor(0).text().toStdString(), "ABC");
    EXPECT_EQ(Editor(0).cursorPosition(), 1) << "one place left of where the caret stood";
    // The page is not changed by the refused key.
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "ABC");
}

TEST_F(MainView, CharactersOutsideTheCodePageAreRefused) {
    AddPages({"A"});
    Open();
    QTest::keyClicks(&Grid(), "B");
    // The key event carries only a text string, as a character entered through an input method
    // would.
    QKeyEvent kana(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xE3\x81\x82"));
    QApplication::sendEvent(&Editor(0), &kana);
    // Exactly one message is shown, and it tells the user the character cannot be used.
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("cannot be used"), std::string::npos);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "AB");
    EXPECT_EQ(Editor(0).text().toStdString(), "AB");
}

TEST_F(MainView, NewPageRowAfterABlankAndAfterALetteredPage) {
    AddPages({""});
    Open();
    ClickCell(2, kColFirstLine);
    QTest::keyClicks(&Grid(), "A");
    // While the last page is still blank, typing in the new-page row adds no page and opens no
    // editor.
    EXPECT_EQ(doc.PageCount(), 1u) << "the last page is blank";
    EXPECT_FALSE(Editor(0).isVisible());

    doc.PageAt(0)->FirstLine = "X";
    // The view is reset so the grid shows page 1's new lettering before the next try.
    View().Reset();
    ClickCell(2, kColFirstLine);
    QTest::keyClicks(&Grid(), "A");
    // With a lettered last page, typing in the new-page row adds page 2, and another new-page row
    // appears as row 3.
    EXPECT_EQ(doc.PageCount(), 2u);
    EXPECT_EQ(doc.PageAt(1)->FirstLine, "A");
    EXPECT_EQ(Grid().Rows(), 4);
    EXPECT_EQ(Grid().TextMatrix(3, kColPage).toStdString(), "   3");
}

TEST_F(MainView, EnterAndTabMoves) {
    AddPages({"A", "B"});
    // Setting LineCount to 1 gives page 1 a second line to edit; page 2 keeps its format and has
    // only one line.
    doc.PageAt(0)->LineCount = 1;
    Open();
    QTest::keyClick(&Grid(), Qt::Key_Return);
    ASSERT_TRUE(Editor(0).isVisible()) << "Enter in column 2 opens the editor";
    // Tab commits the first line and moves the cursor to the second-line column without opening an
    // editor.
    QTest::keyClick(&Editor(0), Qt::Key_Tab);
    EXPECT_FALSE(Editor(0).isVisible());
    EXPECT_EQ(Grid().Col(), kColSecondLine);
    QTest::keyClicks(&Grid(), "Z");
    ASSERT_TRUE(Editor(1).isVisible());
    // Return in the second-line editor stores "Z" and moves the cursor to the count column.
    QTest::keyClick(&Editor(1), Qt::Key_Return);
    EXPECT_EQ(doc.PageAt(0)->SecondLine, "Z");
    EXPECT_EQ(Grid().Col(), kColContinuous);
    // Return in the count column moves to the next page's first line.
    QTest::keyClick(&Grid(), Qt::Key_Return);
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Grid().Col(), kColFirstLine);
    ClickCell(2, kColSecondLine);
    // A double-click on page 2's second line opens no editor, because page 2 has only one line.
    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(2, kColSecondLine).center());
    EXPECT_FALSE(Editor(1).isVisible()) << "page 2 has one line";
}

TEST_F(MainView, InsertDeleteCopyAndPasteThroughTheClipboard) {
    AddPages({"1", "2", "3", "4"});
    Open();
    // Drag from row 2 to row 4 selects pages 2 to 4.
    QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(2, kColFirstLine).center());
    QTest::mouseMove(Grid().viewport(), Grid().CellRect(4, kColFirstLine).center());
    QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(4, kColFirstLine).center());
    EXPECT_EQ(View().Operations().State().sel_first, 2);
    EXPECT_EQ(View().Operations().State().sel_last, 4);
    EXPECT_EQ(Grid().CellBackColor(3, kColSelection), QColor(0, 255, 255));

    frame->Execute(CommandId::PageCopy);
    // Copied pages go onto the system clipboard under the editor's own MIME type, and that is what
    // enables Page Paste.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(ui::kPageMimeType));
    EXPECT_TRUE(frame->Action(CommandId::PagePaste)->isEnabled());
    ClickCell(1, kColFirstLine);
    frame->Execute(CommandId::PagePaste);
    // Pasting on row 1 inserts the three copied pages before page 1.
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"2", "3", "4", "1", "2", "3", "4"}));

    ClickCell(2, kColFirstLine);
    frame->Execute(CommandId::PageInsert);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"2", "", "3", "4", "1", "2", "3", "4"}));
    // A blank page is inserted at the cursor row, and the cursor stays on it.
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Grid().TextMatrix(8, kColFirstLine).toStdString(), "4");

    frame->Execute(CommandId::PageDelete);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"2", "3", "4", "1", "2", "3", "4"}));
    EXPECT_EQ(Grid().Row(), 1);
    // Nine rows: the header, seven pages and the new-page row.
    EXPECT_EQ(Grid().Rows(), 9);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MainView, PageCutPutsThePagesOnTheClipboard) {
    AddPages({"1", "2"});
    Open();
    frame->Execute(CommandId::PageCut);
    // With the cursor on row 1, Page Cut removes page 1 and keeps it on the clipboard.
    EXPECT_EQ(FirstLines(), std::vector<std::string>{"2"});
    ClickCell(2, kColFirstLine);
    // Row 2 is the new-page row here, so the pasted page is added after the last page.
    frame->Execute(CommandId::PagePaste);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"2", "1"}));
}

TEST_F(MainView, PageLimits) {
    Fill(3999);
    Open();
    // 4001 rows: the header, 3999 pages and the new-page row.
    EXPECT_EQ(Grid().Rows(), 4001);
    // At 3999 pages, Page Insert and Page Paste are already disabled.
    EXPECT_FALSE(frame->Action(CommandId::PageInsert)->isEnabled());
    EXPECT_FALSE(frame->Action(CommandId::PagePaste)->isEnabled());
    ClickCell(4000, kColFirstLine);
    QTest::keyClicks(&Grid(), "A");
    EXPECT_EQ(doc.PageCount(), 4000u);
    // Typing into the new-page row makes the 4000th page, and since that is the limit, no further
    // new-page row is added.
    EXPECT_EQ(Grid().Rows(), 4001) << "no new-page row at 4000 pages";
    EXPECT_EQ(Grid().TextMatrix(4000, kColFirstLine).toStdString(), "A");
    EXPECT_FALSE(frame->Action(CommandId::Add)->isEnabled());
}

TEST_F(MainView, DisplayFieldsFollowTheCursorPage) {
    AddPages({"A", "B"});
    // The nine fields are in the golden pages' order, so page 2 is vertical, frame 4, size 1, a
    // line count of 1, spacing 2, a 40 mm set length, alignment 2 and a count of 3.
    doc.PageAt(1)->Format() = {1, 4, 1, 1, 2, 1, 40, 2, 3};
    Open();
    using V = ui::CMainViewDlg;
    EXPECT_EQ(View().Field(V::kOrientation)->Text(), "Hor/Hor char");
    EXPECT_EQ(View().FrameField()->Frame(), 0);
    ClickCell(2, kColFirstLine);
    // The fields follow the cursor page as it moves, not page 1.
    EXPECT_EQ(View().Field(V::kOrientation)->Text(), "Vert/Vert char");
    EXPECT_EQ(View().Field(V::kSetLength)->Text(), "40mm");
    EXPECT_EQ(View().Field(V::kAlignment)->Text(), "Left 3mm");
    EXPECT_EQ(View().Field(V::kCharacterSize)->Text(), "2mm Norm");
    EXPECT_EQ(View().Field(V::kCharacterSpace)->Text(), "Wide");
    // A line count of 1 is shown as "2 Lines", and size 1 as "2mm Norm".
    EXPECT_EQ(View().Field(V::kLines)->Text(), "2 Lines");
    EXPECT_EQ(View().FrameField()->Frame(), 4);
}

TEST_F(MainView, HeaderClickGoesToRowOne) {
    AddPages({"A", "B", "C"});
    Open();
    ClickCell(3, kColContinuous);
    // A click on the header of column 0 sends the cursor back to row 1, first line, from wherever
    // it was.
    QTest::mouseClick(Grid().horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(Grid().columnViewportPosition(0) + 5, 5));
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), kColFirstLine);
}

TEST_F(MainView, GridKeepsTheFocusAfterPageCommands) {
    AddPages({"1", "2", "3"});
    Open();
    frame->Execute(CommandId::PageDelete);
    // After Page Delete the grid keeps the focus, so the next key goes straight into editing.
    EXPECT_TRUE(Grid().hasFocus());
    QTest::keyClicks(&Grid(), "X");
    // The typed letter is added after the remaining first page's lettering, "2".
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "2X");
}
