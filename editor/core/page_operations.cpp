// Page commands, cursor and selection rules, and line editing of the main view.
#include "editor/core/page_operations.h"

#include "editor/core/change_format.h"
#include "editor/core/default_format.h"
#include "editor/core/length_rule.h"
#include "editor/core/numbering_generator.h"
#include "editor/core/page_list_archive.h"
#include "editor/core/page_text.h"
#include "editor/core/send_job.h"
#include "editor/core/strings.h"
#include "editor/core/undo_history.h"
#include "editor/core/utf8_text.h"
#include "platform/codepage.h"

#include <algorithm>
#include <span>
#include <vector>

namespace k7::editor {
namespace {

// Holds the busy state of the view for one command.
class BusyScope {
public:
    // Busy is raised here and lowered in the destructor, so every return path of a command,
    // including the early returns in PageCopy's switch, clears it; copying is deleted so only one
    // destructor lowers it.
    explicit BusyScope(ViewPort& port) : port_(port) { port_.Busy(true); }
    ~BusyScope() { port_.Busy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ViewPort& port_;
};

}  // namespace

// Until a page is shown, the current page carries the document's default format, so the new-page
// row has a format to show and to test line lengths against.
PageOperations::PageOperations(CKestrelProPCDoc& doc, ViewPort& port, PageClipboard& clipboard, MessageSink& messages)
    : doc_(doc), port_(port), clipboard_(clipboard), messages_(messages) {
    state_.current_page.ResetFormat(doc_.Defaults().Get());
}

void PageOperations::Reset() {
    Refill();
    MoveCursor(1, kColFirstLine);
    port_.EditorClosed();
}

// The row is clamped to 1..GridRows()-1 because the page count may have shrunk, e.g. cursor on row
// 9 and a grid of 5 rows gives row 4; a negative column becomes kColFirstLine.
void PageOperations::Refresh() {
    int row = std::clamp(state_.current_row, 1, GridRows() - 1);
    int col = state_.current_col < 0 ? kColFirstLine : state_.current_col;
    Refill();
    MoveCursor(row, col);
}

// While updating is set, OnCursorChanged, OnMouseReleased and ExtendSelection return at once, so
// grid events raised during the rebuild do not move the cursor or the selection.
void PageOperations::Refill() {
    state_.updating = true;
    port_.RowsChanged(1);
    state_.updating = false;
}

// The selection collapses to the cursor row and the anchor is cleared, so the next ExtendSelection
// anchors on this row; row n shows page n-1, and the header row 0 shows nothing.
void PageOperations::ApplyCursor(int row, int col) {
    state_.sel_first = state_.sel_last = row;
    state_.sel_anchor = -1;
    state_.current_row = row;
    state_.current_col = col;
    if (row > 0) ShowPage(static_cast<std::size_t>(row - 1));
}

// The updating guard around CursorMoved makes any cursor event the grid raises in reply a no-op in
// OnCursorChanged instead of a second ApplyCursor.
void PageOperations::MoveCursor(int row, int col) {
    ApplyCursor(row, col);
    state_.updating = true;
    port_.CursorMoved();
    state_.updating = false;
}

// A row past the last page (the new-page row) shows a blank page in the current default format;
// otherwise the page is copied, and edits work on that copy until OnEditorTextEdited writes it
// back.
void PageOperations::ShowPage(std::size_t index) {
    if (const CPageObj* page = doc_.PageAt(index))
        state_.current_page = *page;
    else
        state_.current_page.ResetFormat(doc_.Defaults().Get());
    state_.editor_open = false;
    port_.PageShown();
    port_.SettingEnabled(true);
}

void PageOperations::OnCursorChanged(int row, int col) {
    if (state_.updating) return;
    ApplyCursor(row, col);
    state_.updating = true;
    port_.CursorMoved();
    state_.updating = false;
}

// The selection runs between the mouse row and the cursor row, both raised to at least 1 so the
// header is never selected; e.g. cursor 5, mouse 2 gives rows 2..5 with the cursor on 2. A
// negative row on either side selects row 1 alone.
void PageOperations::OnMouseReleased(int mouse_row) {
    if (state_.updating) return;
    int first = 1, last = 1;
    if (state_.current_row >= 0 && mouse_row >= 0) {
        first = std::max(std::min(mouse_row, state_.current_row), 1);
        last = std::max(std::max(mouse_row, state_.current_row), 1);
    }
    // An unchanged selection is left as it is, without showing the page again.
    if (first == state_.sel_first && last == state_.sel_last) return;
    // A selection of several rows puts the cursor in the first line column.
    int col = first == last ? state_.current_col : kColFirstLine;
    state_.current_row = first;
    state_.current_col = col;
    state_.sel_first = first;
    state_.sel_last = last;
    ShowPage(static_cast<std::size_t>(first - 1));
    state_.updating = true;
    port_.CursorMoved();
    state_.updating = false;
}

void PageOperations::OnHeaderClicked(int col) {
    int new_col = col == kColSelection || state_.current_col < 0 ? kColFirstLine : state_.current_col;
    MoveCursor(1, new_col);
}

// Only the two line columns of a row at or below 1 can be edited; the second line only when
// LineCount is 1.
bool PageOperations::StartEdit() {
    int row = state_.current_row, col = state_.current_col;
    if (row < 1 || (col != kColFirstLine && col != kColSecondLine)) return false;
    std::size_t index = static_cast<std::size_t>(row - 1);
    // On the new-page row a page is appended, but only when the document is empty or its last page
    // holds lettering, so empty pages cannot pile up at the end.
    if (index >= doc_.PageCount()) {
        std::size_t count = doc_.PageCount();
        if (count > 0 && !doc_.PageAt(count - 1)->HoldsLettering()) return false;
        if (!doc_.AppendPage(doc_.NewPage())) return false;
        // Any earlier edit is committed first so that it stays its own undo step; the new pending
        // edit is marked appended, which makes the append itself the undo step even if no text is
        // typed.
        CommitEdit();
        pending_ = PendingEdit{count, std::make_unique<CPageObj>(*doc_.PageAt(count)), true};
        doc_.SetModifiedFlag();
        state_.updating = true;
        port_.RowsChanged(row);
        state_.updating = false;
    }
    int line = col - kColFirstLine;
    if (line == 1 && state_.current_page.LineCount != 1) return false;
    state_.editor_open = true;
    port_.SettingEnabled(false);
    port_.EditorOpened(line);
    return true;
}

// Without Ctrl, a key on an editable column is always consumed, but it is forwarded only when it
// is typing and the editor really opened, so the character lands in the editor.
PageOperations::KeyOutcome PageOperations::OnGridKey(GridKey key, bool ctrl) {
    int col = state_.current_col;
    bool editable = col == kColFirstLine || (col == kColSecondLine && state_.current_page.LineCount == 1);
    if (!ctrl && editable) {
        bool opened = StartEdit();
        return {true, opened && key == GridKey::Typing};
    }
    if (key != GridKey::Enter) return {false, false};
    // Enter moves one column right; from the last column it wraps to the first line column of the
    // next row, and on the last row it stays put.
    if (col >= 0 && col + 1 < kGridColumns)
        MoveCursor(state_.current_row, col + 1);
    else if (state_.current_row + 1 < GridRows())
        MoveCursor(state_.current_row + 1, kColFirstLine);
    return {true, false};
}

void PageOperations::OnEditorEnterOrTab() {
    CommitEdit();
    state_.editor_open = false;
    port_.EditorClosed();
    // The column is capped at the last one, so Enter or Tab in the rightmost editor stays in that
    // column.
    MoveCursor(state_.current_row, std::min(state_.current_col + 1, kGridColumns - 1));
}

void PageOperations::OnEditorFocus(EditorFocus focus) {
    state_.focus = focus;
    // Gaining focus only records which line is edited; losing it ends the edit as one undo step
    // and re-enables the setting command.
    if (focus != EditorFocus::None) return;
    CommitEdit();
    port_.SettingEnabled(true);
}

void PageOperations::OnEditorEscape() {
    if (pending_) {
        // The document's page gets its lines back from the copy taken when the edit began.
        if (CPageObj* page = doc_.PageAt(pending_->index)) *page = *pending_->before;
        // A page the edit appended stays (empty) and is the step; otherwise nothing changed
        // since the edit began and the mark goes back with the lines.
        if (!pending_->appended) {
            pending_.reset();
            // If the history matches the last clean state, the modified mark is cleared again,
            // since the restored page is identical to the saved one.
            if (!doc_.History().DiffersFromClean()) doc_.SetModifiedFlag(false);
        }
    }
    // For an appended page the pending edit is still set here, so this records the append as its
    // step.
    CommitEdit();
    state_.editor_open = false;
    port_.EditorClosed();
    Refresh();
}

// The pending edit is moved out and cleared before recording, so a nested call cannot record it
// twice.
void PageOperations::CommitEdit() {
    if (!pending_) return;
    PendingEdit edit = std::move(*pending_);
    pending_.reset();
    const CPageObj* page = doc_.PageAt(edit.index);
    // A non-appended edit that left the page unchanged records nothing; a page index no longer in
    // the document drops the edit.
    if (!page || (!edit.appended && *edit.before == *page)) return;
    std::vector<std::unique_ptr<CPageObj>> held;
    // An appended page holds no old page and puts one page in the run; an edit holds the old page
    // and puts one page back in its place.
    if (!edit.appended) held.push_back(std::move(edit.before));
    doc_.Record(std::make_unique<PageRunStep>(UndoAction::Typing, edit.index, std::move(held), 1));
}

void PageOperations::RefuseEdit(int line, int caret) {
    const platform::CodePage& cp = doc_.CodePage();
    // The editor gets back the last accepted text, with the caret one place left where the refused
    // character was, never below 0; e.g. caret 4 becomes 3.
    port_.EditorTextReset(line, cp.ToUtf8(state_.current_page.Line(line)), std::max(caret - 1, 0));
    port_.SettingEnabled(false);
}

void PageOperations::OnEditorTextEdited(int line, std::string_view utf8, int caret) {
    const platform::CodePage& cp = doc_.CodePage();
    // The text must map to the code page; the message names the first character that does not.
    std::optional<std::string> bytes = cp.FromUtf8(utf8);
    if (!bytes) {
        messages_.Show(FormatMessage(text::kCharacterNotInCodePage, FirstUnmappable(utf8, cp)), MsgButtons::Ok,
                       MsgIcon::Exclamation);
        RefuseEdit(line, caret);
        return;
    }
    // The line is tried on a copy, so the current page only changes when the new text fits the
    // length rule.
    CPageObj test = state_.current_page;
    test.Line(line) = std::move(*bytes);
    if (LineFits(test, line, cp)) {
        state_.current_page = std::move(test);
    } else {
        messages_.Show(text::kInputExceedsLength);
        RefuseEdit(line, caret);
    }
    // The page's format may have changed since the text was entered.
    if (!LineFits(state_.current_page, line, cp)) {
        TruncateLineToFit(state_.current_page, line, cp);
        port_.EditorTextReset(line, cp.ToUtf8(state_.current_page.Line(line)), caret);
    }
    // Row 0 maps to index 0; on the new-page row PageAt finds no page, so only the view's copy
    // changes.
    std::size_t index = static_cast<std::size_t>(std::max(state_.current_row - 1, 0));
    if (CPageObj* page = doc_.PageAt(index)) {
        // The first change to a page starts a pending edit holding the page before it; a change on
        // another page first commits the earlier edit.
        if (!pending_ || pending_->index != index) {
            CommitEdit();
            pending_ = PendingEdit{index, std::make_unique<CPageObj>(*page), false};
        }
        *page = state_.current_page;
        doc_.SetModifiedFlag();
    }
    port_.CellChanged(state_.current_row, kColFirstLine + line);
}

bool PageOperations::PageCopy() {
    BusyScope busy(port_);
    // The selected rows that hold pages: a run of the document's list.
    std::span<const std::unique_ptr<CPageObj>> all = doc_.Pages();
    // Rows are 1-based and inclusive, the span 0-based and half-open, clamped to the page count;
    // e.g. rows 3..7 with 5 pages give indices 2..4, three pages.
    std::size_t first = static_cast<std::size_t>(std::max(state_.sel_first - 1, 0));
    std::size_t end = static_cast<std::size_t>(std::max(state_.sel_last, 0));
    first = std::min(first, all.size());
    end = std::clamp(end, first, all.size());
    std::span<const std::unique_ptr<CPageObj>> copied = all.subspan(first, end - first);
    // The pages go on the clipboard both as an archive and as tab-separated text for other
    // programs.
    switch (clipboard_.PutPages(WritePageList(copied), PagesAsText(copied, doc_.CodePage()))) {
        case ClipboardResult::Ok: return true;
        case ClipboardResult::CannotOpen:
            messages_.Show(text::kUnableToOpenClipboard, MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        case ClipboardResult::Refused:
            messages_.Show(text::kUnableToCopyToClipboard, MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
    }
    // Reached only for a result outside the listed values.
    return false;
}

bool PageOperations::PageDelete() { return DeleteSelection(UndoAction::Delete); }

bool PageOperations::DeleteSelection(UndoAction action) {
    CommitEdit();
    BusyScope busy(port_);
    // Rows sel_first..sel_last become indices at..end-1; nothing is taken when the first row is
    // past the last page.
    std::size_t at = static_cast<std::size_t>(std::max(state_.sel_first, 1) - 1);
    std::size_t end = static_cast<std::size_t>(std::max(state_.sel_last, 0));
    bool deleted = at < doc_.PageCount() && end > at;
    if (deleted) {
        std::vector<std::unique_ptr<CPageObj>> taken = doc_.TakePages(at, end - at);
        // The step holds the taken pages and puts no page in their place, so undo inserts them
        // back at at.
        doc_.Record(std::make_unique<PageRunStep>(action, at, std::move(taken), 0));
    }
    int first = state_.sel_first;
    int col = state_.current_col < 0 ? kColFirstLine : state_.current_col;
    Refill();
    // The cursor goes to the row above the first deleted one, never above row 1; e.g. deleting
    // from row 4 leaves it on row 3.
    if (doc_.PageCount() > 0)
        MoveCursor(std::max(first - 1, 1), col);
    else
        MoveCursor(1, kColFirstLine);
    return deleted;
}

bool PageOperations::PageCut() {
    // Pages the clipboard did not take are kept, so a failed copy loses nothing.
    return PageCopy() && DeleteSelection(UndoAction::Cut);
}

bool PageOperations::PageInsert() {
    int row = state_.current_row;
    // On the new-page row the index is clamped to the page count, so the new page is appended.
    if (row < 1 || doc_.IsFull()) return false;
    CommitEdit();
    std::size_t at = std::min(static_cast<std::size_t>(row - 1), doc_.PageCount());
    if (!doc_.InsertPage(at, doc_.NewPage())) return false;
    doc_.Record(std::make_unique<PageRunStep>(UndoAction::Insert, at, std::vector<std::unique_ptr<CPageObj>>{}, 1));
    Refill();
    MoveCursor(row, state_.current_col);
    return true;
}

bool PageOperations::PagePaste() {
    int row = state_.current_row;
    if (row < 1) return false;
    std::vector<std::unique_ptr<CPageObj>> pages;
    // A page archive is preferred over plain text; an unreadable archive changes nothing, since
    // ReadPageList leaves pages as it was.
    if (std::optional<std::string> payload = clipboard_.Pages()) {
        std::string reason;
        if (!ReadPageList(*payload, &pages, &reason)) {
            messages_.Show(text::kClipboardPagesUnreadable, MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
    } else if (std::optional<std::string> text = clipboard_.Text()) {
        // Rows from a spreadsheet or a text editor become pages as a CSV import makes them.
        auto rows = PagesFromText(doc_, *text, messages_);
        if (!rows) return false;
        pages = std::move(*rows);
    } else {
        return false;
    }
    CommitEdit();
    BusyScope busy(port_);
    // From the last page back, each inserted before the one inserted before it: the pasted
    // pages keep their order, and at the page limit the last ones of the list are the ones kept.
    std::size_t at = std::min(static_cast<std::size_t>(row - 1), doc_.PageCount());
    std::size_t before = doc_.PageCount();
    for (auto it = pages.rbegin(); it != pages.rend() && !doc_.IsFull(); ++it) doc_.InsertPage(at, std::move(*it));
    // Only pages actually inserted form the step; the command still returns true when none were.
    if (std::size_t added = doc_.PageCount() - before; added > 0)
        doc_.Record(std::make_unique<PageRunStep>(UndoAction::Paste, at, std::vector<std::unique_ptr<CPageObj>>{}, added));
    Refill();
    MoveCursor(row, state_.current_col);
    return true;
}

bool PageOperations::PageSetting() {
    std::size_t first = static_cast<std::size_t>(std::max(state_.sel_first - 1, 0));
    std::size_t last = static_cast<std::size_t>(std::max(state_.sel_last - 1, 0));
    CommitEdit();
    // With a page at the selection's first row, the dialog covers the selected range; on the
    // new-page row a formatted page is appended instead.
    if (doc_.PageAt(first)) {
        PageRange range{first, std::max(first, last)};
        std::optional<PageFormat> format = port_.ChangeFormatDialog(SelectionFormat(doc_, range), range);
        if (!format) return false;
        std::size_t end = std::min(range.last + 1, doc_.PageCount());
        std::vector<std::unique_ptr<CPageObj>> before;
        // The copies stop at the page count, so a range reaching the new-page row holds only
        // existing pages.
        for (std::size_t i = first; i < end; ++i) before.push_back(std::make_unique<CPageObj>(*doc_.PageAt(i)));
        // When no page's format changed, no step is recorded.
        if (ApplyFormatToPages(doc_, range, *format) == 0) return false;
        doc_.Record(std::make_unique<PageRunStep>(UndoAction::PageSetting, first, std::move(before), end - first));
        Refill();
        MoveCursor(static_cast<int>(first) + 1, kColFirstLine);
        port_.EditorClosed();
        return true;
    }
    if (!CanAppendFormattedPage(doc_)) return false;
    std::optional<PageFormat> format = port_.ChangeFormatDialog(doc_.Defaults().Get(), std::nullopt);
    if (!format || !AppendFormattedPage(doc_, *format)) return false;
    doc_.Record(std::make_unique<PageRunStep>(UndoAction::PageSetting, doc_.PageCount() - 1,
                                              std::vector<std::unique_ptr<CPageObj>>{}, 1));
    Refill();
    MoveCursor(static_cast<int>(doc_.PageCount()), kColFirstLine);
    port_.EditorClosed();
    return true;
}

bool PageOperations::DefaultSetting() {
    CommitEdit();
    // The default is read before the dialog, since the dialog may change it; nullopt is a cancel,
    // true means only this document's default.
    PageFormat before = doc_.Defaults().Get();
    std::optional<bool> current_only = port_.DefaultSettingDialog();
    if (!current_only) return false;
    // Only the current document's default goes back on undo; a default written to the profile
    // is a preference, not a change of the document.
    if (*current_only && before != doc_.Defaults().Get()) doc_.Record(std::make_unique<DefaultFormatStep>(before));
    if (*current_only) Refill();
    // The cursor's page is shown again so that the new-page row carries the new defaults.
    MoveCursor(state_.current_row, state_.current_col);
    return true;
}

bool PageOperations::Numbering(std::size_t caret) {
    if (state_.focus == EditorFocus::None || !IsPageRow(state_.current_row)) return false;
    // The focus value is used directly as the index of the focused line.
    int line = static_cast<int>(state_.focus);
    const platform::CodePage& cp = doc_.CodePage();
    int digits = NumberingDigits(state_.current_page, line, cp);
    // Zero digits means the line has no room for a number.
    if (digits == 0) {
        messages_.Show(text::kLengthExceeded);
        return false;
    }
    std::optional<NumberingChoice> choice = port_.NumberingDialog(digits);
    if (!choice) return false;

    CommitEdit();
    NumberingResult result{};
    {
        BusyScope busy(port_);
        std::size_t index = static_cast<std::size_t>(state_.current_row - 1);
        std::vector<std::unique_ptr<CPageObj>> before;
        before.push_back(std::make_unique<CPageObj>(*doc_.PageAt(index)));
        result = NumberDocumentPage(doc_, index, line, caret, *choice);
        // The step holds the one page as it was and puts result.made pages in its place.
        doc_.Record(std::make_unique<PageRunStep>(UndoAction::Numbering, index, std::move(before), result.made));
        Refill();
        MoveCursor(state_.current_row, state_.current_col);
    }
    if (result.Stopped())
        messages_.Show(FormatMessage(text::kNumberingStopped, static_cast<long long>(result.made)), MsgButtons::Ok,
                       MsgIcon::Exclamation);
    return true;
}

bool PageOperations::Undo() {
    // A pending edit is committed first so it is its own step and is undone before anything older.
    CommitEdit();
    if (!doc_.Undo()) return false;
    AfterHistoryStep();
    return true;
}

bool PageOperations::Redo() {
    CommitEdit();
    if (!doc_.Redo()) return false;
    AfterHistoryStep();
    return true;
}

void PageOperations::AfterHistoryStep() {
    BusyScope busy(port_);
    state_.editor_open = false;
    port_.EditorClosed();
    Refresh();
}

void PageOperations::SelectAll() {
    // MoveCursor collapses the selection to row 1, then the last row is widened to the last page
    // and reported again.
    if (doc_.PageCount() == 0) return;
    MoveCursor(1, state_.current_col < 0 ? kColFirstLine : state_.current_col);
    state_.sel_last = static_cast<int>(doc_.PageCount());
    state_.updating = true;
    port_.CursorMoved();
    state_.updating = false;
}

void PageOperations::ExtendSelection(int row) {
    if (state_.updating || row < 1) return;
    // The anchor set by the first extension is kept through later ones; without it the cursor row
    // is the anchor.
    int anchor = state_.sel_anchor > 0 ? state_.sel_anchor : state_.current_row;
    if (anchor < 1) anchor = 1;
    // The row is capped at the grid's last row; e.g. anchor 3 and row 6 select 3..6 with the
    // cursor on 6.
    row = std::min(row, GridRows() - 1);
    int first = std::min(anchor, row), last = std::max(anchor, row);
    int col = first == last ? state_.current_col : kColFirstLine;
    state_.current_row = row;
    state_.current_col = col < 0 ? kColFirstLine : col;
    state_.sel_first = first;
    state_.sel_last = last;
    ShowPage(static_cast<std::size_t>(row - 1));
    // Set after ShowPage, which leaves the anchor alone, so the next extension starts from it.
    state_.sel_anchor = anchor;
    state_.updating = true;
    port_.CursorMoved();
    state_.updating = false;
}

bool PageOperations::Send(platform::Spooler& spooler) {
    const auto& pages = doc_.Pages();
    // Send needs at least one page with lettering.
    if (std::none_of(pages.begin(), pages.end(), [](const auto& p) { return p->HoldsLettering(); })) {
        messages_.Show(text::kNoCharacterData);
        return false;
    }
    std::optional<SendChoices> choices = port_.SendDialog();
    if (!choices) return false;
    BusyScope busy(port_);
    return RunSendJob(spooler, pages, *choices, doc_.CodePage(), messages_);
}

bool PageOperations::Enabled(CommandId id) const {
    bool editing = state_.focus != EditorFocus::None;
    std::size_t count = doc_.PageCount();
    int row = state_.current_row;
    // Room means the grid's rows, including the new-page row, do not exceed the page limit.
    bool room = GridRows() <= static_cast<int>(CKestrelProPCDoc::kMaxPages);
    switch (id) {
        case CommandId::PageCopy:
        case CommandId::PageDelete:
        // These need a page and a cursor on a page row or the new-page row.
        case CommandId::PageCut: return count >= 1 && row <= static_cast<int>(count) + 1 && !editing;
        case CommandId::PageInsert: return !editing && room;
        case CommandId::PagePaste: return !editing && room && (clipboard_.HasPages() || clipboard_.HasText());
        case CommandId::PageSetting: return !editing && IsPageRow(row);
        case CommandId::Numbering: return editing && IsPageRow(row);
        case CommandId::Copy:
        case CommandId::Cut:
        case CommandId::Delete: return editing;
        case CommandId::Paste: return editing && clipboard_.HasText();
        case CommandId::Send: return count >= 1 && !editing;
        case CommandId::DefaultSetting:
        case CommandId::Open:
        case CommandId::Save:
        case CommandId::SaveAs: return !editing;
        case CommandId::Add: return !editing && !doc_.IsFull();
        case CommandId::Undo: return !editing && doc_.History().CanUndo();
        case CommandId::Redo: return !editing && doc_.History().CanRedo();
        case CommandId::SelectAll: return !editing && count >= 1;
        // Commands not listed are always enabled.
        default: return true;
    }
}

}  // namespace k7::editor
