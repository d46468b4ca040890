// What the main view's behaviour needs from its window: the grid, the line editors, the
// display fields, and the dialogs it opens. The Qt view implements it; tests fake it.
#pragma once

#include "editor/core/change_format.h"
#include "editor/core/numbering_model.h"
#include "editor/core/page.h"
#include "editor/core/send_job.h"

#include <optional>
#include <string>

namespace k7::editor {

class ViewPort {
public:
    virtual ~ViewPort() = default;

    // The grid's row count follows the document, and rows from first_row to the end are
    // written again from the cell texts (first_row 1 refills the whole grid).
    virtual void RowsChanged(int first_row) = 0;
    // One cell is written again.
    virtual void CellChanged(int row, int col) = 0;
    // The grid's cursor and the selection colours follow the view state.
    virtual void CursorMoved() = 0;
    // The display fields and both (hidden) line editors show the current page.
    virtual void PageShown() = 0;
    // The line editor (0 or 1) is placed over the current cell, shown and focused.
    virtual void EditorOpened(int line) = 0;
    // Both line editors are hidden and the grid takes the focus.
    virtual void EditorClosed() = 0;
    // The open editor's text is replaced (UTF-8) and its caret put at caret.
    virtual void EditorTextReset(int line, const std::string& utf8, int caret) = 0;
    virtual void SettingEnabled(bool enabled) = 0;
    // The view is disabled and shows the wait cursor while busy.
    virtual void Busy(bool busy) = 0;

    // Dialogs. Each returns nothing for Cancel.
    // Change Format (mode 0) on the selection's starting values; range absent on the new-page
    // row. The dialog runs its own checks; its result is the nine values.
    virtual std::optional<PageFormat> ChangeFormatDialog(const PageFormat& initial, std::optional<PageRange> range) = 0;
    // Default Setting (mode 1); on OK whether "Apply to current document only." was ticked.
    virtual std::optional<bool> DefaultSettingDialog() = 0;
    virtual std::optional<NumberingChoice> NumberingDialog(int digits) = 0;
    virtual std::optional<SendChoices> SendDialog() = 0;
};

// The system clipboard as the page commands use it.
enum class ClipboardResult { Ok, CannotOpen, Refused };

class PageClipboard {
public:
    virtual ~PageClipboard() = default;
    // Empties the clipboard and hands over the page payload, and the same pages as plain
    // text (UTF-8) for other programs.
    virtual ClipboardResult PutPages(std::string payload, std::string text) = 0;
    // The page payload, when the clipboard offers the page format.
    virtual std::optional<std::string> Pages() const = 0;
    virtual bool HasPages() const = 0;
    virtual bool HasText() const = 0;
    // The plain text (UTF-8), when the clipboard offers text.
    virtual std::optional<std::string> Text() const = 0;
};

}  // namespace k7::editor
