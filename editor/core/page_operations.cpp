// Page commands, cursor and selection rules, and line editing of the main view.
#include "editor/core/page_operations.h"

#include "editor/core/change_format.h"
#include "editor/core/default_format.h"
#include "editor/core/length_rule.h"
#include "editor/core/numbering_generator.h"
#include "editor/core/page_list_archive.h"
#include "editor/core/send_job.h"
#include "editor/core/strings.h"
#include "platform/codepage.h"

#include <algorithm>
#include <span>
#include <vector>

namespace k7::editor {
namespace {

// Bytes of the UTF-8 sequence that starts with lead (1 for a stray byte).
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The first character of a UTF-8 text that the code page has no code for.
std::string_view FirstUnmappable(std::string_view utf8, const platform::CodePage& cp) {
    for (std::size_t i = 0; i < utf8.size();) {
        std::string_view ch = utf8.substr(i, Utf8Length(static_cast<unsigned char>(utf8[i])));
        if (!cp.FromUtf8(ch)) return ch;
        i += ch.size();
    }
    return {};
}

// Holds the busy state of the view for one command.
class BusyScope {
public:
    explicit BusyScope(ViewPort& port) : port_(port) { port_.Busy(true); }
    ~BusyScope() { port_.Busy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ViewPort& port_;
};

}  // namespace

PageOperations::PageOperations(CKestrelProPCDoc& doc, ViewPort& port, PageClipboard& clipboard, MessageSink& messages)
    : doc_(doc), port_(port), clipboard_(clipboard), messages_(messages) {
    state_.current_page.ResetFormat(doc_.Defaults().Get());
}

void PageOperations::Reset() {
    Refill();
    MoveCursor(1, kColFirstLine);
    port_.EditorClosed();
}

void PageOperations::Refresh() {
    int row = std::clamp(state_.current_row, 1, GridRows() - 1);
    int col = state_.current_col < 0 ? kColFirstLine : state_.current_col;
    Refill();
    MoveCursor(row, col);
}

void PageOperations::Refill() {
    state_.updating = true;
    port_.RowsChanged(1);
    state_.updating = false;
}

void PageOperations::ApplyCursor(int row, int col) {
    state_.sel_first = state_.sel_last = row;
    state_.current_row = row;
    state_.current_col = col;
    if (row > 0) ShowPage(static_cast<std::size_t>(row - 1));
}

void PageOperations::MoveCursor(int row, int col) {
    ApplyCursor(row, col);
    state_.updating = true;
    port_.CursorMoved();
    state_.updating = false;
}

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

void PageOperations::OnMouseReleased(int mouse_row) {
    if (state_.updating) return;
    int first = 1, last = 1;
    if (state_.current_row >= 0 && mouse_row >= 0) {
        first = std::max(std::min(mouse_row, state_.current_row), 1);
        last = std::max(std::max(mouse_row, state_.current_row), 1);
    }
    if (first == state_.sel_first && last == state_.sel_last) return;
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

bool PageOperations::StartEdit() {
    int row = state_.current_row, col = state_.current_col;
    if (row < 1 || (col != kColFirstLine && col != kColSecondLine)) return false;
    std::size_t index = static_cast<std::size_t>(row - 1);
    if (index >= doc_.PageCount()) {
        std::size_t count = doc_.PageCount();
        if (count > 0 && !doc_.PageAt(count - 1)->HoldsLettering()) return false;
        if (!doc_.AppendPage(doc_.NewPage())) return false;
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

PageOperations::KeyOutcome PageOperations::OnGridKey(GridKey key, bool ctrl) {
    int col = state_.current_col;
    bool editable = col == kColFirstLine || (col == kColSecondLine && state_.current_page.LineCount == 1);
    if (!ctrl && editable) {
        bool opened = StartEdit();
        return {true, opened && key == GridKey::Typing};
    }
    if (key != GridKey::Enter) return {false, false};
    if (col >= 0 && col + 1 < kGridColumns)
        MoveCursor(state_.current_row, col + 1);
    else if (state_.current_row + 1 < GridRows())
        MoveCursor(state_.current_row + 1, kColFirstLine);
    return {true, false};
}

void PageOperations::OnEditorEnterOrTab() {
    state_.editor_open = false;
    port_.EditorClosed();
    MoveCursor(state_.current_row, std::min(state_.current_col + 1, kGridColumns - 1));
}

void PageOperations::OnEditorFocus(EditorFocus focus) {
    state_.focus = focus;
    if (focus == EditorFocus::None) port_.SettingEnabled(true);
}

void PageOperations::RefuseEdit(int line, int caret) {
    const platform::CodePage& cp = doc_.CodePage();
    port_.EditorTextReset(line, cp.ToUtf8(state_.current_page.Line(line)), std::max(caret - 1, 0));
    port_.SettingEnabled(false);
}

void PageOperations::OnEditorTextEdited(int line, std::string_view utf8, int caret) {
    const platform::CodePage& cp = doc_.CodePage();
    std::optional<std::string> bytes = cp.FromUtf8(utf8);
    if (!bytes) {
        messages_.Show(FormatMessage(text::kCharacterNotInCodePage, FirstUnmappable(utf8, cp)), MsgButtons::Ok,
                       MsgIcon::Exclamation);
        RefuseEdit(line, caret);
        return;
    }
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
    std::size_t index = static_cast<std::size_t>(std::max(state_.current_row - 1, 0));
    if (CPageObj* page = doc_.PageAt(index)) {
        *page = state_.current_page;
        doc_.SetModifiedFlag();
    }
    port_.CellChanged(state_.current_row, kColFirstLine + line);
}

bool PageOperations::PageCopy() {
    BusyScope busy(port_);
    // The selected rows that hold pages: a run of the document's list.
    std::span<const std::unique_ptr<CPageObj>> all = doc_.Pages();
    std::size_t first = static_cast<std::size_t>(std::max(state_.sel_first - 1, 0));
    std::size_t end = static_cast<std::size_t>(std::max(state_.sel_last, 0));
    first = std::min(first, all.size());
    end = std::clamp(end, first, all.size());
    switch (clipboard_.PutPages(WritePageList(all.subspan(first, end - first)))) {
        case ClipboardResult::Ok: return true;
        case ClipboardResult::CannotOpen:
            messages_.Show(text::kUnableToOpenClipboard, MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        case ClipboardResult::Refused:
            messages_.Show(text::kUnableToCopyToClipboard, MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
    }
    return false;
}

bool PageOperations::PageDelete() {
    BusyScope busy(port_);
    bool deleted = false;
    for (int row = state_.sel_last; row >= 1 && row >= state_.sel_first; --row)
        if (doc_.DeletePage(static_cast<std::size_t>(row - 1))) {
            deleted = true;
            doc_.SetModifiedFlag();
        }
    int first = state_.sel_first;
    int col = state_.current_col < 0 ? kColFirstLine : state_.current_col;
    Refill();
    if (doc_.PageCount() > 0)
        MoveCursor(std::max(first - 1, 1), col);
    else
        MoveCursor(1, kColFirstLine);
    return deleted;
}

bool PageOperations::PageCut() {
    // Pages the clipboard did not take are kept, so a failed copy loses nothing.
    return PageCopy() && PageDelete();
}

bool PageOperations::PageInsert() {
    int row = state_.current_row;
    if (row < 1 || doc_.IsFull()) return false;
    if (!doc_.InsertPage(static_cast<std::size_t>(row - 1), doc_.NewPage())) return false;
    doc_.SetModifiedFlag();
    Refill();
    MoveCursor(row, state_.current_col);
    return true;
}

bool PageOperations::PagePaste() {
    int row = state_.current_row;
    if (row < 1) return false;
    std::optional<std::string> payload = clipboard_.Pages();
    if (!payload) return false;
    std::vector<std::unique_ptr<CPageObj>> pages;
    std::string reason;
    if (!ReadPageList(*payload, &pages, &reason)) {
        messages_.Show(text::kClipboardPagesUnreadable, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    BusyScope busy(port_);
    // From the last page back, each inserted before the one inserted before it: the pasted
    // pages keep their order, and at the page limit the last ones of the list are the ones kept.
    std::size_t at = static_cast<std::size_t>(row - 1);
    for (auto it = pages.rbegin(); it != pages.rend() && !doc_.IsFull(); ++it) doc_.InsertPage(at, std::move(*it));
    doc_.SetModifiedFlag();
    Refill();
    MoveCursor(row, state_.current_col);
    return true;
}

bool PageOperations::PageSetting() {
    std::size_t first = static_cast<std::size_t>(std::max(state_.sel_first - 1, 0));
    std::size_t last = static_cast<std::size_t>(std::max(state_.sel_last - 1, 0));
    if (doc_.PageAt(first)) {
        PageRange range{first, std::max(first, last)};
        std::optional<PageFormat> format = port_.ChangeFormatDialog(SelectionFormat(doc_, range), range);
        if (!format || ApplyFormatToPages(doc_, range, *format) == 0) return false;
        Refill();
        MoveCursor(static_cast<int>(first) + 1, kColFirstLine);
        port_.EditorClosed();
        return true;
    }
    if (!CanAppendFormattedPage(doc_)) return false;
    std::optional<PageFormat> format = port_.ChangeFormatDialog(doc_.Defaults().Get(), std::nullopt);
    if (!format || !AppendFormattedPage(doc_, *format)) return false;
    Refill();
    MoveCursor(static_cast<int>(doc_.PageCount()), kColFirstLine);
    port_.EditorClosed();
    return true;
}

bool PageOperations::DefaultSetting() {
    std::optional<bool> current_only = port_.DefaultSettingDialog();
    if (!current_only) return false;
    if (*current_only) Refill();
    // The cursor's page is shown again so that the new-page row carries the new defaults.
    MoveCursor(state_.current_row, state_.current_col);
    return true;
}

bool PageOperations::Numbering(std::size_t caret) {
    if (state_.focus == EditorFocus::None || !IsPageRow(state_.current_row)) return false;
    int line = static_cast<int>(state_.focus);
    const platform::CodePage& cp = doc_.CodePage();
    int digits = NumberingDigits(state_.current_page, line, cp);
    if (digits == 0) {
        messages_.Show(text::kLengthExceeded);
        return false;
    }
    std::optional<NumberingChoice> choice = port_.NumberingDialog(digits);
    if (!choice) return false;

    NumberingResult result{};
    {
        BusyScope busy(port_);
        result = NumberDocumentPage(doc_, static_cast<std::size_t>(state_.current_row - 1), line, caret, *choice);
        Refill();
        MoveCursor(state_.current_row, state_.current_col);
    }
    if (result.Stopped())
        messages_.Show(FormatMessage(text::kNumberingStopped, static_cast<long long>(result.made)), MsgButtons::Ok,
                       MsgIcon::Exclamation);
    return true;
}

bool PageOperations::Send(platform::Spooler& spooler) {
    const auto& pages = doc_.Pages();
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
    bool room = GridRows() <= static_cast<int>(CKestrelProPCDoc::kMaxPages);
    switch (id) {
        case CommandId::PageCopy:
        case CommandId::PageDelete:
        case CommandId::PageCut: return count >= 1 && row <= static_cast<int>(count) + 1 && !editing;
        case CommandId::PageInsert: return !editing && room;
        case CommandId::PagePaste: return !editing && room && clipboard_.HasPages();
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
        default: return true;
    }
}

}  // namespace k7::editor
