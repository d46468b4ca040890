// Undo and redo of every change the editor makes, the saved point, the bounds and a full
// document.
#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/core/file_commands.h"
#include "editor/core/page_list_archive.h"
#include "editor/core/page_operations.h"
#include "platform/codepage.h"
#include "tests/editor/core/view_fakes.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <functional>

using namespace k7::editor;

namespace {

// The fixture builds the document from defaults read from a profile in a temporary directory.
// Members are declared so that dir and cp exist before the constructor uses them, and doc, port,
// clipboard and messages exist before ops is built from them.
class Undo : public ::testing::Test {
public:
    Undo() : defaults(k7::platform::Profile(dir / "profile.conf")), doc(defaults, cp) {}

    // The name is the page's 1-based position after the append: on an empty document Fill(3)
    // yields P1, P2, P3. On a non-empty one the numbering continues from the current count.
    void Fill(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            auto page = doc.NewPage();
            page->FirstLine = "P" + std::to_string(doc.PageCount() + 1);
            doc.AppendPage(std::move(page));
        }
    }
    // Pages are copied by value, so a snapshot keeps its contents while the document changes
    // later.
    std::vector<CPageObj> Snapshot() const {
        std::vector<CPageObj> out;
        for (const auto& p : doc.Pages()) out.push_back(*p);
        return out;
    }
    std::vector<std::string> FirstLines() const {
        std::vector<std::string> out;
        for (const auto& p : doc.Pages()) out.push_back(p->FirstLine);
        return out;
    }
    // Rows are 1-based: Select(2, 2) picks the second page. The row just past the last page is the
    // new-page row, where typing or a page setting creates a page.
    void Select(int first, int last) {
        ops.OnCursorChanged(first, kColFirstLine);
        ops.OnMouseReleased(last);
    }
    void TypeAndLeave(int line, const std::string& text) {
        ASSERT_TRUE(ops.StartEdit());
        ops.OnEditorFocus(static_cast<EditorFocus>(line));
        ops.OnEditorTextEdited(line, text, static_cast<int>(text.size()));
        ops.OnEditorFocus(EditorFocus::None);
    }

    k7::test::TempDir dir;
    k7::platform::CodePage cp{1252};
    DefaultFormat defaults;
    CKestrelProPCDoc doc;
    k7::test::FakePort port;
    k7::test::FakeClipboard clipboard;
    RecordingMessages messages;
    PageOperations ops{doc, port, clipboard, messages};
};

}  // namespace

// Each case runs a command on pages P1 to P4. Undo must restore the exact earlier snapshot and
// clear the modified mark, and redo must restore the later one. Paste inserts before the selected
// row, so rows 3 and 4 copied and pasted at row 1 become the first two pages. Numbering 1 to 3
// inserted at offset 2 of "P1" replaces that page with P11, P12 and P13.
TEST_F(Undo, EveryPageCommandUndoesAndRedoes) {
    PageFormat framed;
    framed.PrintFrame = 2;
    struct Case {
        const char* name;
        std::function<void(Undo&)> act;
        std::vector<std::string> after;  // FirstLines after the command and after redo
        std::string_view action;
    } cases[] = {
        {"typing", [](Undo& t) { t.Select(2, 2); t.TypeAndLeave(0, "Typed"); }, {"P1", "Typed", "P3", "P4"}, "Typing"},
        {"typing on the new-page row",
         [](Undo& t) { t.Select(5, 5); t.TypeAndLeave(0, "New"); }, {"P1", "P2", "P3", "P4", "New"}, "Typing"},
        {"insert", [](Undo& t) { t.Select(2, 2); t.ops.PageInsert(); }, {"P1", "", "P2", "P3", "P4"}, "Page Insert"},
        {"delete", [](Undo& t) { t.Select(2, 3); t.ops.PageDelete(); }, {"P1", "P4"}, "Page Delete"},
        {"cut", [](Undo& t) { t.Select(1, 2); t.ops.PageCut(); }, {"P3", "P4"}, "Page Cut"},
        {"paste",
         [](Undo& t) {
             t.Select(3, 4);
             t.ops.PageCopy();
             t.Select(1, 1);
             t.ops.PagePaste();
         },
         {"P3", "P4", "P1", "P2", "P3", "P4"}, "Page Paste"},
        {"page setting",
         [framed](Undo& t) {
             t.port.format_answer = framed;
             t.Select(2, 3);
             t.ops.PageSetting();
         },
         {"P1", "P2", "P3", "P4"}, "Page Setting"},
        {"page setting on the new-page row",
         [framed](Undo& t) {
             t.port.format_answer = framed;
             t.Select(5, 5);
             t.ops.PageSetting();
         },
         {"P1", "P2", "P3", "P4", ""}, "Page Setting"},
        {"numbering",
         [](Undo& t) {
             t.Select(1, 1);
             t.ops.OnEditorFocus(EditorFocus::FirstLine);
             t.port.numbering_answer = NumberingChoice{NumberingMode::Decimal, "1", "3", NumberingPadding::None};
             t.ops.Numbering(2);
             t.ops.OnEditorFocus(EditorFocus::None);
         },
         {"P11", "P12", "P13", "P2", "P3", "P4"}, "Numbering"},
    };
    for (const Case& c : cases) {
        // Every case starts from a cleared history, four fresh pages and reset operations. This
        // keeps steps from earlier cases out of the undo count and the redo checks.
        doc.ClearPages();
        Fill(4);
        ops.Reset();
        std::vector<CPageObj> before = Snapshot();
        c.act(*this);
        std::vector<CPageObj> done = Snapshot();
        EXPECT_EQ(FirstLines(), c.after) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
        ASSERT_EQ(doc.History().NextUndo().has_value(), true) << c.name;
        EXPECT_EQ(UndoActionName(*doc.History().NextUndo()), c.action) << c.name;
        EXPECT_TRUE(ops.Enabled(CommandId::Undo)) << c.name;
        EXPECT_FALSE(ops.Enabled(CommandId::Redo)) << c.name;

        ASSERT_TRUE(ops.Undo()) << c.name;
        EXPECT_EQ(Snapshot(), before) << c.name;
        EXPECT_FALSE(doc.IsModified()) << c.name;
        EXPECT_FALSE(ops.Enabled(CommandId::Undo)) << c.name;
        EXPECT_TRUE(ops.Enabled(CommandId::Redo)) << c.name;

        ASSERT_TRUE(ops.Redo()) << c.name;
        EXPECT_EQ(Snapshot(), done) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
        // A second redo fails because each command records a single step.
        EXPECT_FALSE(ops.Redo()) << c.name;
    }
}

// Undo and redo move the default format back and forth. Because no page changes, the document is
// never marked modified.
TEST_F(Undo, DefaultSettingForTheCurrentDocumentGoesBackWithoutMarkingTheDocument) {
    Fill(1);
    PageFormat before = defaults.Get();
    PageFormat changed = before;
    changed.CharacterSize = 1;
    // The dialog's OK sets the default; "Apply to current document only." is ticked.
    struct SettingPort : k7::test::FakePort {
        DefaultFormat* defaults;
        PageFormat to;
        std::optional<bool> DefaultSettingDialog() override {
            defaults->Set(to);
            return true;
        }
    } setting;
    setting.defaults = &defaults;
    setting.to = changed;
    // A separate PageOperations is needed because the port is fixed when the operations object is
    // built.
    PageOperations with_dialog(doc, setting, clipboard, messages);
    with_dialog.Reset();
    ASSERT_TRUE(with_dialog.DefaultSetting());
    EXPECT_EQ(UndoActionName(*doc.History().NextUndo()), "Default Setting");
    ASSERT_TRUE(with_dialog.Undo());
    EXPECT_EQ(defaults.Get(), before);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(with_dialog.Redo());
    EXPECT_EQ(defaults.Get(), changed);
    EXPECT_FALSE(doc.IsModified()) << "the pages did not change";
}

TEST_F(Undo, EscapeRestoresTheLineAndRecordsNothing) {
    Fill(2);
    ops.Reset();
    Select(2, 2);
    // Two edits mark the document modified. Escape then restores the original line and leaves no
    // undo step, so the mark clears again.
    ASSERT_TRUE(ops.StartEdit());
    ops.OnEditorFocus(EditorFocus::FirstLine);
    ops.OnEditorTextEdited(0, "P2x", 3);
    ops.OnEditorTextEdited(0, "P2xy", 4);
    EXPECT_TRUE(doc.IsModified());
    ops.OnEditorEscape();
    ops.OnEditorFocus(EditorFocus::None);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(ops.CurrentPage().FirstLine, "P2");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.History().CanUndo());

    // On the new-page row the page stays, empty again, and is the step to undo.
    Select(3, 3);
    ASSERT_TRUE(ops.StartEdit());
    ops.OnEditorFocus(EditorFocus::FirstLine);
    ops.OnEditorTextEdited(0, "NEW", 3);
    ops.OnEditorEscape();
    ops.OnEditorFocus(EditorFocus::None);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1", "P2", ""}));
    ASSERT_TRUE(ops.Undo());
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_FALSE(doc.IsModified());
}

// SetModifiedFlag(false) marks the current place in the history as saved. The two deletes at row 1
// remove P1 and P2, and one undo moves away from that saved place.
TEST_F(Undo, TheModifiedMarkFollowsTheSavedPoint) {
    Fill(3);
    doc.SetModifiedFlag(false);  // as a save leaves it
    ops.Reset();
    Select(1, 1);
    ops.PageDelete();
    ops.PageDelete();
    doc.SetModifiedFlag(false);  // saved after two deletes
    ASSERT_TRUE(ops.Undo());
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(ops.Redo());
    EXPECT_FALSE(doc.IsModified()) << "back at the save";

    ASSERT_TRUE(ops.Undo());
    // The insert discards the pending redo, so no sequence of steps can return to the saved pages.
    ops.PageInsert();  // a new branch: the saved state can no longer be reached
    ASSERT_TRUE(ops.Undo());
    EXPECT_TRUE(doc.IsModified());
    // Either redo has nothing to do, or it leaves the document still modified.
    EXPECT_FALSE(ops.Redo() && !doc.IsModified());

    doc.ClearPages();  // New and Open clear the history
    EXPECT_FALSE(doc.History().CanUndo());
    EXPECT_FALSE(doc.History().CanRedo());
}

// After 105 inserts on one page, 106 pages exist. The undo loop stops at kMaxSteps, and the
// expected 6 remaining pages mean 106 - 6 = 100 steps could be undone.
TEST_F(Undo, TheHistoryIsBounded) {
    Fill(1);
    ops.Reset();
    for (int i = 0; i < 105; ++i) ASSERT_TRUE(ops.PageInsert());
    int undone = 0;
    while (ops.Undo()) ++undone;
    EXPECT_EQ(undone, static_cast<int>(UndoHistory::kMaxSteps));
    EXPECT_EQ(doc.PageCount(), 6u);
    EXPECT_TRUE(doc.IsModified()) << "the saved state fell out of the history";

    // A byte bound: three deletes of 40 pages each, room for about two.
    UndoHistory small(100, 2 * 40 * (sizeof(CPageObj) + 64) + 512);
    doc.ClearPages();
    Fill(120);
    for (int i = 0; i < 3; ++i)
        small.Push(std::make_unique<PageRunStep>(UndoAction::Delete, 0, doc.TakePages(0, 40), 0));
    EXPECT_EQ(small.Steps(), 2u);
    EXPECT_LE(small.Bytes(), 2 * 40 * (sizeof(CPageObj) + 64) + 512);
    // The first undo puts P81 to P120 back at index 0, and the second puts P41 to P80 in front of
    // them. That gives 80 pages starting with P41, and a third undo has nothing left.
    ASSERT_TRUE(small.Undo(doc));
    ASSERT_TRUE(small.Undo(doc));
    EXPECT_FALSE(small.Undo(doc));
    EXPECT_EQ(doc.PageCount(), 80u);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "P41");
}

TEST_F(Undo, AFullDocument) {
    Fill(CKestrelProPCDoc::kMaxPages);
    std::vector<CPageObj> full = Snapshot();
    ops.Reset();
    ops.SelectAll();
    ASSERT_TRUE(ops.PageDelete());
    EXPECT_EQ(doc.PageCount(), 0u);
    ASSERT_TRUE(ops.Undo());
    EXPECT_EQ(Snapshot(), full);
    ASSERT_TRUE(ops.Redo());
    EXPECT_EQ(doc.PageCount(), 0u);
    ASSERT_TRUE(ops.Undo());

    // Numbering at the limit: the run stops, and undo takes back exactly what it made.
    doc.TakePages(3745, 255);  // room for the 255 pages a 00 to FF run adds
    std::vector<CPageObj> before = Snapshot();
    Select(1, 1);
    ops.OnEditorFocus(EditorFocus::FirstLine);
    port.numbering_answer = NumberingChoice{NumberingMode::Hexadecimal, "00", "FF", NumberingPadding::Zero};
    ASSERT_TRUE(ops.Numbering(0));
    ops.OnEditorFocus(EditorFocus::None);
    EXPECT_EQ(doc.PageCount(), CKestrelProPCDoc::kMaxPages);
    EXPECT_EQ(doc.PageAt(255)->FirstLine, "FFP1");
    // The numbering step holds only the one page it replaced plus the run it added, so its size
    // stays far below a copy of the whole document.
    EXPECT_LT(doc.History().Bytes(), 4096u) << "numbering holds one page, not the document";
    ASSERT_TRUE(ops.Undo());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Undo, AddIsOneStep) {
    // The open chooser returns the prepared file, the save chooser declines, and the format dialog
    // accepts a default PageFormat.
    struct Files : FilePort {
        std::filesystem::path file;
        std::optional<std::filesystem::path> ChooseOpenFile(const std::string&, bool) override { return file; }
        std::optional<std::filesystem::path> ChooseSaveFile(const std::string&, const std::string&) override {
            return std::nullopt;
        }
        std::optional<PageFormat> ReadFormatDialog(int, bool) override { return PageFormat{}; }
    } files;
    files.file = dir / "more.csv";
    k7::test::WriteFile(files.file, "X\r\nY\r\n");
    Fill(1);
    doc.SetModifiedFlag(false);
    FileCommands commands(doc, files, messages, dir.Path().string());
    // The two CRLF-terminated lines become pages X and Y appended after P1. A single doc.Undo
    // removes both, and since the document was marked saved before Add, it ends unmodified.
    ASSERT_EQ(commands.Add(), FileOutcome::Appended);
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1", "X", "Y"}));
    EXPECT_EQ(UndoActionName(*doc.History().NextUndo()), "Add");
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(FirstLines(), (std::vector<std::string>{"P1"}));
    EXPECT_FALSE(doc.IsModified());
}
