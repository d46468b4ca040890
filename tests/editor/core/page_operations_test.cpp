// Main view behaviour headless: cursor and selection, line edits, page commands, limits, enabling.
#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/core/page_list_archive.h"
#include "editor/core/page_operations.h"
#include "platform/codepage.h"
#include "platform/spooler.h"
#include "tests/editor/core/view_fakes.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace k7::editor;
using k7::platform::CodePage;
using k7::test::FakeClipboard;
using k7::test::FakePort;

namespace {

// Drives PageOperations without a window, feeding it the grid and editor events a view would send.
// A FakePort records the view calls and supplies dialog answers, a FakeClipboard holds the payload
// and a result, and RecordingMessages keeps each message box. The tests cover cursor and selection
// moves, line edits checked against the length rule and the code page, and the page commands
// delete, copy, cut, paste, insert, setting, numbering and send. They also cover the 4000-page
// limit and which commands are enabled while idle or editing. Most tests call Reset after adding
// pages so the grid state matches the document.
class PageOps : public ::testing::Test {
protected:
    // Members are constructed in declaration order, so dir comes before the profile path made from
    // it, cp before doc, and doc, port, clipboard and messages before ops, which takes them all.
    PageOps() : defaults(k7::platform::Profile(dir / "profile.conf")), doc(defaults, cp) {}

    // Each page starts from doc.NewPage, so it carries the current default format before its first
    // line is set.
    void AddPages(std::initializer_list<const char*> lines) {
        for (const char* l : lines) {
            auto page = doc.NewPage();
            page->FirstLine = l;
            doc.AppendPage(std::move(page));
        }
    }
    // Pages are named P1, P2 and so on, so tests can see where pasted or numbered pages land.
    void Fill(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            auto page = doc.NewPage();
            page->FirstLine = "P" + std::to_string(i + 1);
            doc.AppendPage(std::move(page));
        }
    }
    std::vector<std::string> FirstLines() const {
        std::vector<std::string> out;
        for (const auto& p : doc.Pages()) out.push_back(p->FirstLine);
        return out;
    }
    // Selects rows first..last as a mouse drag does.
    void Select(int first, int last, int col = kColFirstLine) {
        ops.OnCursorChanged(first, col);
        ops.OnMouseReleased(last);
    }
    // The focus event comes before the edit because the edit handlers act on the line whose editor
    // has focus; the caret is placed at the end of the text.
    void Type(int line, const std::string& text) {
        ops.OnEditorFocus(static_cast<EditorFocus>(line));
        ops.OnEditorTextEdited(line, text, static_cast<int>(text.size()));
    }

    k7::test::TempDir dir;
    CodePage cp{1252};
    DefaultFormat defaults;
    CKestrelProPCDoc doc;
    FakePort port;
    FakeClipboard clipboard;
    RecordingMessages messages;
    PageOperations ops{doc, port, clipboard, messages};
};

}  // namespace

TEST_F(PageOps, GridRowsAndCellTexts) {
    AddPages({"AB"});
    // The grid has a header row, one row per page, and a new-page row after the last page, so one
    // page gives 3 rows. At 4000 pages the new-page row is dropped, leaving 4001 rows.
    EXPECT_EQ(ops.GridRows(), 3);
    // The page column is right-aligned to four characters.
    EXPECT_EQ(CellText(doc, 1, kColPage), "   1");
    EXPECT_EQ(CellText(doc, 1, kColFirstLine), "AB");
    EXPECT_EQ(CellText(doc, 1, kColContinuous), "1");
    EXPECT_EQ(CellText(doc, 2, kColPage), "   2");
    EXPECT_EQ(CellText(doc, 2, kColContinuous), "");
    Fill(3999);
    EXPECT_EQ(ops.GridRows(), 4001) << "4000 pages: no new-page row";
    EXPECT_EQ(CellText(doc, 4001, kColPage), "");
}

TEST_F(PageOps, ResetPutsTheCursorOnRowOneColumnTwo) {
    AddPages({"A", "B"});
    ops.Reset();
    EXPECT_EQ(ops.State().current_row, 1);
    EXPECT_EQ(ops.State().current_col, kColFirstLine);
    EXPECT_EQ(ops.CurrentPage().FirstLine, "A");
    EXPECT_EQ(port.calls.front(), "rows 1");
}

TEST_F(PageOps, TypingRefusesTooLongTextAndPutsTheCaretOneLeft) {
    // The profile's default format is set first and then copied onto the page, so both the page
    // and later new pages share the cut of 13.
    defaults.Set({0, 0, 3, 0, 0, 1, 13, 0, 1});  // 3N + 4 <= 13: three characters fit
    AddPages({"AB"});
    doc.PageAt(0)->Format() = defaults.Get();
    ops.Reset();
    ASSERT_TRUE(ops.StartEdit());
    EXPECT_FALSE(port.setting_enabled);
    Type(0, "ABC");
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "ABC");
    EXPECT_TRUE(doc.IsModified());
    // A change that would not fit is refused: the message is shown, the editor is reset to the
    // last good text with the caret one left of where the edit put it (2 for 3), the page keeps
    // "ABC" and the cursor cell is reselected.
    ops.OnEditorTextEdited(0, "ABXC", 3);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Input data exceeds set length."});
    ASSERT_EQ(port.resets.size(), 1u);
    EXPECT_EQ(port.resets[0], (std::pair<std::string, int>{"ABC", 2}));
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "ABC");
    EXPECT_EQ(port.calls.back(), "cell 1,2");
    // Leaving the editor enables the page setting again, which stays off while a line is being
    // edited.
    ops.OnEditorFocus(EditorFocus::None);
    EXPECT_TRUE(port.setting_enabled);
}

TEST_F(PageOps, TypingRefusesCharactersTheCodePageCannotHold) {
    AddPages({"A"});
    ops.Reset();
    ops.StartEdit();
    // The page stores the code-page bytes, so the stored line is not the editor's text byte for
    // byte.
    Type(0, "A\xE2\x82\xAC");  // the euro sign exists in 1252
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "A\x80");
    ops.OnEditorTextEdited(0, "A\xE2\x82\xAC\xE3\x81\x82", 3);  // a kana does not
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                    "The character \"\xE3\x81\x82\" cannot be used: the lettering code page has "
                                    "no code for it."});
    // The reset restores the editor's previous text, not the page bytes, again with the caret one
    // left of the edit's caret.
    EXPECT_EQ(port.resets.back(), (std::pair<std::string, int>{"A\xE2\x82\xAC", 2}));
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "A\x80");
}

TEST_F(PageOps, LineThatNoLongerFitsIsShortened) {
    AddPages({"ABCDEF"});
    doc.PageAt(0)->CutLength = 1;
    doc.PageAt(0)->CutLengthVal = 13;
    ops.Reset();
    ops.StartEdit();
    ops.OnEditorFocus(EditorFocus::FirstLine);
    // The page already held six characters, over the 13 limit, so a further edit is not refused:
    // the line is cut to the three characters that fit, and the editor keeps caret 7, unlike the
    // refusal case.
    ops.OnEditorTextEdited(0, "ABCDEFG", 7);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "ABC");
    EXPECT_EQ(port.resets.back(), (std::pair<std::string, int>{"ABC", 7}));
}

TEST_F(PageOps, NewPageRowAfterABlankAndAfterALetteredPage) {
    AddPages({""});
    ops.Reset();
    ops.OnCursorChanged(2, kColFirstLine);
    // An edit on the new-page row is refused while the last page is blank, so blank pages cannot
    // pile up at the end.
    EXPECT_FALSE(ops.StartEdit()) << "the last page is blank";
    EXPECT_EQ(doc.PageCount(), 1u);

    doc.PageAt(0)->FirstLine = "A";
    ops.OnCursorChanged(2, kColFirstLine);
    ASSERT_TRUE(ops.StartEdit());
    EXPECT_EQ(doc.PageCount(), 2u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ops.GridRows(), 4);
    EXPECT_EQ(port.calls.back(), "open 0");
    // Opening the editor on the new-page row appends a page first and marks the document modified;
    // the port is told the new row count before the editor opens.
    EXPECT_NE(std::find(port.calls.begin(), port.calls.end(), "rows 2"), port.calls.end());
}

TEST_F(PageOps, SecondLineEditorOnlyForTwoLinePages) {
    AddPages({"A"});
    ops.Reset();
    // LineCount 0 is a one-line page, so column SecondLine has no editor until LineCount is 1;
    // kColContinuous never has one.
    ops.OnCursorChanged(1, kColSecondLine);
    EXPECT_FALSE(ops.StartEdit());
    doc.PageAt(0)->LineCount = 1;
    ops.OnCursorChanged(1, kColSecondLine);
    EXPECT_TRUE(ops.StartEdit());
    ops.OnCursorChanged(1, kColContinuous);
    EXPECT_FALSE(ops.StartEdit());
}

TEST_F(PageOps, KeyboardRules) {
    AddPages({"A", "B"});
    ops.Reset();
    // A typing key in column 2 opens the editor and goes on to it; Enter opens it and stops.
    EXPECT_TRUE(ops.OnGridKey(PageOperations::GridKey::Typing, false).forward);
    PageOperations::KeyOutcome enter = ops.OnGridKey(PageOperations::GridKey::Enter, false);
    EXPECT_TRUE(enter.consumed);
    EXPECT_FALSE(enter.forward);
    // Enter or Tab in the editor: one column right.
    ops.OnEditorEnterOrTab();
    EXPECT_EQ(ops.State().current_col, kColSecondLine);
    // Enter in a column without an editor moves right, then to column 2 of the next row.
    EXPECT_TRUE(ops.OnGridKey(PageOperations::GridKey::Enter, false).consumed);
    EXPECT_EQ(ops.State().current_col, kColContinuous);
    ops.OnCursorChanged(2, kColContinuous);
    ops.OnGridKey(PageOperations::GridKey::Enter, false);
    EXPECT_EQ(ops.State().current_row, 3);
    EXPECT_EQ(ops.State().current_col, kColFirstLine);
    // Typing elsewhere is the grid's own.
    ops.OnCursorChanged(1, kColPage);
    EXPECT_FALSE(ops.OnGridKey(PageOperations::GridKey::Typing, false).consumed);
    EXPECT_FALSE(ops.OnGridKey(PageOperations::GridKey::Typing, true).consumed);
}

TEST_F(PageOps, SelectionAndHeaderClick) {
    AddPages({"A", "B", "C", "D"});
    ops.Reset();
    // A drag from row 3 up to row 1 is stored as first 1, last 3, and with several rows selected
    // the cursor goes to the first of them in column FirstLine.
    ops.OnCursorChanged(3, kColContinuous);
    ops.OnMouseReleased(1);
    EXPECT_EQ(ops.State().sel_first, 1);
    EXPECT_EQ(ops.State().sel_last, 3);
    EXPECT_EQ(ops.State().current_row, 1);
    EXPECT_EQ(ops.State().current_col, kColFirstLine) << "several rows: column 2";
    // A release at -1 collapses the selection to the cursor row.
    ops.OnMouseReleased(-1);
    EXPECT_EQ(ops.State().sel_first, 1);
    EXPECT_EQ(ops.State().sel_last, 1);

    ops.OnCursorChanged(4, kColContinuous);
    // A header click moves the cursor to row 1 in the clicked column; the selection header leads
    // to column FirstLine instead.
    ops.OnHeaderClicked(3);
    EXPECT_EQ(ops.State().current_row, 1);
    EXPECT_EQ(ops.State().current_col, kColContinuous);
    ops.OnHeaderClicked(kColSelection);
    EXPECT_EQ(ops.State().current_col, kColFirstLine);
}

TEST_F(PageOps, DeleteMovesTheCursorToTheRowBefore) {
    AddPages({"1", "2", "3", "4", "5", "6"});
    ops.Reset();
    // Deleting rows 3 to 5 leaves the cursor and a one-row selection on row 2, the row before the
    // first deleted one; busy returning to 0 shows each busy start was matched by an end.
    Select(3, 5, kColSecondLine);
    EXPECT_TRUE(ops.PageDelete());
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"1", "2", "6"}));
    EXPECT_EQ(ops.State().current_row, 2);
    EXPECT_EQ(ops.State().sel_first, 2);
    EXPECT_EQ(ops.State().sel_last, 2);
    EXPECT_EQ(port.busy, 0);

    Select(1, 4);  // row 4 is the new-page row: skipped
    EXPECT_TRUE(ops.PageDelete());
    EXPECT_EQ(doc.PageCount(), 0u);
    EXPECT_EQ(ops.State().current_row, 1);
    EXPECT_EQ(ops.State().current_col, kColFirstLine);
    // Once every page is deleted, the current page is a blank one built from the default format.
    EXPECT_EQ(ops.CurrentPage(), CPageObj(defaults.Get()));
}

TEST_F(PageOps, CopyAndPasteKeepOrderBeforeTheCursorPage) {
    AddPages({"1", "2", "3", "4"});
    ops.Reset();
    Select(2, 4);
    ASSERT_TRUE(ops.PageCopy());
    ops.OnCursorChanged(1, kColFirstLine);
    // Pasting inserts the copied pages in their order before the cursor page, and the cursor stays
    // on row 1.
    ASSERT_TRUE(ops.PagePaste());
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"2", "3", "4", "1", "2", "3", "4"}));
    EXPECT_EQ(ops.State().current_row, 1);
    EXPECT_TRUE(doc.IsModified());

    // With seven pages, row 8 is the new-page row, so the pages go after the last one.
    ops.OnCursorChanged(8, kColFirstLine);  // the new-page row: pasted at the end
    ASSERT_TRUE(ops.PagePaste());
    EXPECT_EQ(doc.PageCount(), 10u);
    EXPECT_EQ(doc.PageAt(9)->FirstLine, "4");
}

TEST_F(PageOps, PasteStopsAtTheLimitKeepingTheLastPages) {
    std::vector<std::unique_ptr<CPageObj>> clip;
    for (const char* line : {"X", "Y", "Z"}) {
        clip.push_back(std::make_unique<CPageObj>());
        clip.back()->FirstLine = line;
    }
    clipboard.payload = WritePageList(clip);
    // 3998 pages plus three pasted would make 4001, so only two fit; the last two clipboard pages
    // are kept, Y and Z, and X is dropped.
    Fill(3998);
    ops.Reset();
    ops.OnCursorChanged(1, kColFirstLine);
    ASSERT_TRUE(ops.PagePaste());
    EXPECT_EQ(doc.PageCount(), 4000u);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "Y");
    EXPECT_EQ(doc.PageAt(1)->FirstLine, "Z");
    EXPECT_EQ(doc.PageAt(2)->FirstLine, "P1");
}

TEST_F(PageOps, PasteOfUnreadableBytesChangesNothing) {
    AddPages({"A"});
    ops.Reset();
    // The payload names the class and then ends before the page body, so the read fails and
    // nothing changes.
    clipboard.payload = k7::test::Hex("01 00 FF FF 01 00 08 00 43 50 61 67 65 4F 62 6A 00");  // page cut short
    EXPECT_FALSE(ops.PagePaste());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"The pages on the clipboard cannot be read."});
    EXPECT_EQ(doc.PageCount(), 1u);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageOps, CutKeepsThePagesWhenTheClipboardFails) {
    AddPages({"1", "2", "3"});
    ops.Reset();
    Select(1, 2);
    struct Case {
        ClipboardResult result;
        const char* message;
    } cases[] = {{ClipboardResult::CannotOpen, "Unable to open clipboard."},
                 {ClipboardResult::Refused, "Unable to copy data to the clipboard."}};
    // Cut copies first and removes pages only when the clipboard takes them; either failure keeps
    // all three pages and shows its own exclamation message.
    for (const Case& c : cases) {
        clipboard.result = c.result;
        messages.Clear();
        EXPECT_FALSE(ops.PageCut());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(messages.entries[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(doc.PageCount(), 3u);
    }
    clipboard.result = ClipboardResult::Ok;
    EXPECT_TRUE(ops.PageCut());
    EXPECT_EQ(FirstLines(), std::vector<std::string>{"3"});
}

TEST_F(PageOps, InsertAndLimits) {
    AddPages({"A"});
    ops.Reset();
    ops.OnCursorChanged(1, kColSecondLine);
    // Insert puts a blank page before the cursor page and keeps the cursor's row and column.
    ASSERT_TRUE(ops.PageInsert());
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"", "A"}));
    EXPECT_EQ(ops.State().current_row, 1);
    EXPECT_EQ(ops.State().current_col, kColSecondLine);

    // With 3999 pages and so 4001 grid rows, insert and paste are disabled even though the
    // clipboard holds something.
    Fill(3997);  // 3999 pages: 4001 grid rows
    clipboard.payload = "x";
    ops.Reset();
    EXPECT_FALSE(ops.Enabled(CommandId::PageInsert));
    EXPECT_FALSE(ops.Enabled(CommandId::PagePaste));
    ops.OnCursorChanged(4000, kColFirstLine);
    // The page added on the new-page row is the 4000th; the grid then has no new-page row, so it
    // still has 4001 rows, and Insert is refused.
    ASSERT_TRUE(ops.StartEdit()) << "typing on the new-page row still adds page 4000";
    EXPECT_EQ(doc.PageCount(), 4000u);
    EXPECT_EQ(ops.GridRows(), 4001);
    EXPECT_FALSE(ops.PageInsert());
}

TEST_F(PageOps, PageSettingOnAMixedSelection) {
    AddPages({"A", "B", "C"});
    doc.PageAt(1)->RepeatPrint = 5;
    doc.PageAt(2)->CutLength = 1;
    ops.Reset();
    Select(1, 3);
    PageFormat wanted = defaults.Get();
    wanted.CharacterSize = 5;
    port.format_answer = wanted;
    ASSERT_TRUE(ops.PageSetting());
    // The dialog's starting format marks fields that differ across the selection: mixed cut fields
    // start at -1, while a mixed RepeatPrint starts at 0. The range passed is the 0-based page
    // indices of the selection.
    EXPECT_EQ(port.format_initial->RepeatPrint, 0);
    EXPECT_EQ(port.format_initial->CutLength, -1);
    EXPECT_EQ(port.format_initial->CutLengthVal, -1);
    EXPECT_EQ(port.format_range->first, 0u);
    EXPECT_EQ(port.format_range->last, 2u);
    for (const auto& p : doc.Pages()) EXPECT_EQ(p->CharacterSize, 5);
    EXPECT_EQ(ops.State().current_col, kColFirstLine);

    // A reset answer stands for Cancel: PageSetting returns false and leaves the pages alone.
    port.format_answer.reset();
    EXPECT_FALSE(ops.PageSetting()) << "Cancel changes nothing";
}

TEST_F(PageOps, PageSettingOnTheNewPageRowAppendsAPage) {
    AddPages({"A"});
    ops.Reset();
    ops.OnCursorChanged(2, kColFirstLine);
    PageFormat wanted = defaults.Get();
    wanted.PrintFrame = 2;
    port.format_answer = wanted;
    ASSERT_TRUE(ops.PageSetting());
    // On the new-page row no range is passed; the answer is applied to a newly appended page and
    // the cursor stays on row 2.
    EXPECT_FALSE(port.format_range.has_value());
    ASSERT_EQ(doc.PageCount(), 2u);
    EXPECT_EQ(doc.PageAt(1)->PrintFrame, 2);
    EXPECT_EQ(ops.State().current_row, 2);
    // Row 3 follows a blank last page, so the setting is refused there as editing is.
    ops.OnCursorChanged(3, kColFirstLine);
    EXPECT_FALSE(ops.PageSetting()) << "the last page is blank";
}

TEST_F(PageOps, DefaultSettingForTheCurrentDocumentOnly) {
    AddPages({"A"});
    ops.Reset();
    ops.OnCursorChanged(2, kColSecondLine);
    port.calls.clear();
    PageFormat changed = defaults.Get();
    changed.CharacterSize = 1;
    defaults.Set(changed);  // what the dialog stores on OK
    port.default_answer = true;
    ASSERT_TRUE(ops.DefaultSetting());
    // The only view call is the row count. The cursor keeps its cell, and the new-page row's
    // current page takes the changed defaults.
    EXPECT_EQ(port.calls, std::vector<std::string>{"rows 1"});
    EXPECT_EQ(ops.State().current_row, 2);
    EXPECT_EQ(ops.State().current_col, kColSecondLine);
    EXPECT_EQ(ops.CurrentPage().CharacterSize, 1);
}

TEST_F(PageOps, NumberingRunsAndStopsAtTheLimit) {
    AddPages({"No.", "end"});
    ops.Reset();
    ops.StartEdit();
    ops.OnEditorFocus(EditorFocus::FirstLine);
    port.numbering_answer = NumberingChoice{NumberingMode::Decimal, "1", "3", NumberingPadding::None};
    // The caret comes from the call, 3 here, after "No."; the dialog is told two digits fit, and
    // the numbered page gives way to three.
    ASSERT_TRUE(ops.Numbering(3));
    EXPECT_EQ(port.numbering_digits, 2);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"No.1", "No.2", "No.3", "end"}));
    EXPECT_EQ(ops.State().current_row, 1);
    EXPECT_TRUE(messages.entries.empty());

    // Four pages plus 3990 make 3994, leaving room for 6 more. Numbering page 1 at caret 0 from 0
    // to 99 therefore makes 7 pages, 0No.1 to 6No.1, and the old page 2, No.2, follows at index 7.
    Fill(3990);  // 3994 pages: room for 6 more
    ops.OnCursorChanged(1, kColFirstLine);
    ops.OnEditorFocus(EditorFocus::FirstLine);
    port.numbering_answer = NumberingChoice{NumberingMode::Decimal, "0", "99", NumberingPadding::None};
    ASSERT_TRUE(ops.Numbering(0));
    EXPECT_EQ(doc.PageCount(), 4000u);
    EXPECT_EQ(doc.PageAt(6)->FirstLine, "6No.1");
    EXPECT_EQ(doc.PageAt(7)->FirstLine, "No.2");
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"A document holds at most 4000 pages: numbering stopped after 7 pages."});
}

TEST_F(PageOps, NumberingRefusedWhenNoCharacterFits) {
    AddPages({"ABC"});
    doc.PageAt(0)->CutLength = 1;
    doc.PageAt(0)->CutLengthVal = 13;
    ops.Reset();
    ops.OnEditorFocus(EditorFocus::FirstLine);
    // "ABC" already fills the cut of 13, so the length message appears before any dialog, and
    // numbering_digits keeps its initial 0.
    EXPECT_FALSE(ops.Numbering(3));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Length exceeded.\nInput data exceeds set length."});
    EXPECT_EQ(port.numbering_digits, 0) << "no dialog";
}

TEST_F(PageOps, SendNeedsLetteringThenRunsTheJob) {
    AddPages({""});
    ops.Reset();
    k7::test::TempDir spool;
    auto spooler = k7::platform::MakeDirSpooler(spool.Path());
    // A document whose pages are all blank has nothing to send and is refused with a message.
    EXPECT_FALSE(ops.Send(*spooler));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"No character data."});

    doc.PageAt(0)->FirstLine = "ABC";
    port.send_answer = SendChoices{};
    ASSERT_TRUE(ops.Send(*spooler));
    // With default choices the spooler's first file must hold this job exactly, byte for byte.
    EXPECT_TRUE(k7::test::BytesEqual(k7::test::ReadFile(spool / "000001.prn"),
                                     "\x1B" "D\x1B" "F0\x1BK0\x1BG1\x1BS3\x1BG1\x1BP0\x1BY\x1BR001ABC\x1B" "E"));
}

TEST_F(PageOps, EnablingRules) {
    // With no pages, copy and send are off, but StartPrint is on.
    EXPECT_FALSE(ops.Enabled(CommandId::PageCopy)) << "no pages";
    EXPECT_FALSE(ops.Enabled(CommandId::Send));
    EXPECT_TRUE(ops.Enabled(CommandId::StartPrint));
    AddPages({"A"});
    ops.Reset();
    struct Case {
        CommandId id;
        bool idle, editing;
    } cases[] = {
        {CommandId::PageCopy, true, false},    {CommandId::PageDelete, true, false},
        {CommandId::PageCut, true, false},     {CommandId::PageInsert, true, false},
        {CommandId::PagePaste, false, false},  {CommandId::PageSetting, true, false},
        {CommandId::DefaultSetting, true, false}, {CommandId::Numbering, false, true},
        {CommandId::Copy, false, true},        {CommandId::Cut, false, true},
        {CommandId::Delete, false, true},      {CommandId::Paste, false, false},
        {CommandId::Send, true, false},        {CommandId::StartPrint, true, true},
        {CommandId::SaveData, true, true},     {CommandId::Open, true, false},
        {CommandId::Save, true, false},        {CommandId::SaveAs, true, false},
        {CommandId::Add, true, false},
    };
    // Each command is checked with no editor focused and then with the first-line editor focused,
    // the two columns of the table.
    for (const Case& c : cases) {
        ops.OnEditorFocus(EditorFocus::None);
        EXPECT_EQ(ops.Enabled(c.id), c.idle) << static_cast<int>(c.id);
        ops.OnEditorFocus(EditorFocus::FirstLine);
        EXPECT_EQ(ops.Enabled(c.id), c.editing) << static_cast<int>(c.id);
    }
    ops.OnEditorFocus(EditorFocus::None);
    ops.OnCursorChanged(2, kColFirstLine);
    // Enabled reports PageSetting off while the cursor is on the new-page row.
    EXPECT_FALSE(ops.Enabled(CommandId::PageSetting)) << "the new-page row";
}
