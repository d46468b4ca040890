// The main view's behaviour without a window: cursor and selection, in-place line editing
// under the length rule, the page commands, numbering, Send, and when each command is enabled.
#pragma once

#include "editor/core/command_ids.h"
#include "editor/core/document.h"
#include "editor/core/messages.h"
#include "editor/core/view_port.h"
#include "editor/core/view_state.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace k7::platform {
class Spooler;
}

namespace k7::editor {

class PageOperations {
public:
    PageOperations(CKestrelProPCDoc& doc, ViewPort& port, PageClipboard& clipboard, MessageSink& messages);

    const ViewState& State() const { return state_; }
    const CPageObj& CurrentPage() const { return state_.current_page; }
    int GridRows() const { return GridRowCount(doc_.PageCount()); }
    const CKestrelProPCDoc& Document() const { return doc_; }

    // After start-up, New and Open: refill the grid, cursor on row 1, column 2, grid focused.
    void Reset();
    // Refills the grid and puts the cursor back where it was (the document changed outside).
    void Refresh();

    // Grid events. Cursor changes and mouse releases are ignored while the view is updating.
    void OnCursorChanged(int row, int col);
    // The mouse selection ended on mouse_row (-1 when there is none): the selection runs from
    // the cursor row to it.
    void OnMouseReleased(int mouse_row);
    // A click on the header row: cursor to row 1 (column 2 for a click on column 0).
    void OnHeaderClicked(int col);
    // Double click or a typing key: opens the line editor of the cursor column when it may.
    bool StartEdit();

    enum class GridKey { Enter, Typing };
    struct KeyOutcome {
        bool consumed;  // the grid does not handle the key itself
        bool forward;   // the key goes on to the editor that has just opened
    };
    KeyOutcome OnGridKey(GridKey key, bool ctrl);
    // Enter or Tab in a line editor: the edit ends and the cursor moves one column right.
    void OnEditorEnterOrTab();
    // A line editor gained (FirstLine/SecondLine) or lost (None) the focus; losing it ends
    // the edit, which becomes one undo step.
    void OnEditorFocus(EditorFocus focus);
    // Escape in a line editor: the page's lines go back to what they were before the edit
    // and the editor closes.
    void OnEditorEscape();
    // Every change the user makes to an editor's text (UTF-8); caret in the editor's units
    // after the change. Refuses a character the code page cannot hold and a line that no
    // longer fits, putting the previous text back with the caret one place left.
    void OnEditorTextEdited(int line, std::string_view utf8, int caret);

    // The page commands; each returns whether the document changed (Page Copy: whether the
    // clipboard took the pages).
    bool PageCopy();
    bool PageDelete();
    bool PageCut();
    bool PageInsert();
    bool PagePaste();
    bool PageSetting();
    bool DefaultSetting();
    // Numbering at the caret (a byte offset into the edited line) of the focused line editor.
    bool Numbering(std::size_t caret);
    // Send: "No character data." without lettering, else the Send dialog and the job.
    bool Send(platform::Spooler& spooler);

    // Undo and redo of the document's history; the cursor stays on its row where it can.
    bool Undo();
    bool Redo();
    // Selects every page, the cursor on the first.
    void SelectAll();
    // Shift+click or Shift+Up/Down: the selection runs from the anchor (where the cursor was
    // before the first extension) to row.
    void ExtendSelection(int row);

    bool Enabled(CommandId id) const;

private:
    void Refill();
    void MoveCursor(int row, int col);
    void ApplyCursor(int row, int col);
    void ShowPage(std::size_t index);
    bool IsPageRow(int row) const { return row > 0 && static_cast<std::size_t>(row) <= doc_.PageCount(); }
    void RefuseEdit(int line, int caret);
    // Ends the pending line edit: an undo step when the page changed or was appended for it.
    void CommitEdit();
    bool DeleteSelection(UndoAction action);
    void AfterHistoryStep();

    CKestrelProPCDoc& doc_;
    ViewPort& port_;
    PageClipboard& clipboard_;
    MessageSink& messages_;
    ViewState state_;
    // The line edit in progress: the page's index, the page as it was, and whether the edit
    // appended it.
    struct PendingEdit {
        std::size_t index;
        std::unique_ptr<CPageObj> before;
        bool appended;
    };
    std::optional<PendingEdit> pending_;
};

}  // namespace k7::editor
