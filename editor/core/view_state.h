// The main view's state beside the document (grid cursor, selection, current page, line
// editor focus), the grid's column layout and the texts of its cells.
#pragma once

#include "editor/core/document.h"
#include "editor/core/page.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace k7::editor {

// Grid columns.
inline constexpr int kColSelection = 0;
inline constexpr int kColPage = 1;
inline constexpr int kColFirstLine = 2;
inline constexpr int kColSecondLine = 3;
inline constexpr int kColContinuous = 4;
inline constexpr int kGridColumns = 5;

enum class CellAlignment { Left = 1, Centre = 4 };

struct GridColumnLayout {
    std::string_view header;
    int width_twips;
    CellAlignment alignment;  // of the page rows' cells; headers are centred
};
extern const GridColumnLayout kGridColumnLayouts[kGridColumns];

// Which line editor has the focus.
enum class EditorFocus { None = -1, FirstLine = 0, SecondLine = 1 };

struct ViewState {
    int current_row = -1;  // grid cursor; -1 none. Row 0 is the header, row r shows page r - 1
    int current_col = -1;
    int sel_first = -1;    // selected grid rows, first to last
    int sel_last = -1;
    int sel_anchor = -1;   // where a Shift extension of the selection started; -1 none
    bool updating = false;  // the view itself is moving the cursor or refilling the grid
    CPageObj current_page;  // copy of the page under the cursor (defaults on the new-page row)
    EditorFocus focus = EditorFocus::None;
    bool editor_open = false;  // a line editor is shown over its cell
};

// Header row, one row per page, and the new-page row while the document has room.
int GridRowCount(std::size_t page_count);
// The text of a cell of a page row or the new-page row, in the code page: "%4d" page numbers,
// the lines, "%d" of RepeatPrint. Empty for the other cells and the header row.
std::string CellText(const CKestrelProPCDoc& doc, int row, int col);

}  // namespace k7::editor
