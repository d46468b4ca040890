// Grid layout and cell texts of the main view.
#include "editor/core/view_state.h"

#include "editor/core/strings.h"

#include <cstdio>

namespace k7::editor {

// Widths are in twips, 1440 per inch; the grid turns them into pixels with the screen's dots per
// inch.
const GridColumnLayout kGridColumnLayouts[kGridColumns] = {
    {text::kGridHeaders[0], 1000, CellAlignment::Centre}, {text::kGridHeaders[1], 800, CellAlignment::Centre},
    {text::kGridHeaders[2], 3800, CellAlignment::Left},   {text::kGridHeaders[3], 3800, CellAlignment::Left},
    {text::kGridHeaders[4], 1200, CellAlignment::Centre},
};

int GridRowCount(std::size_t page_count) {
    // With 3 pages the count is 3 + header + new-page row = 5 rows; at kMaxPages the new-page row
    // is dropped.
    return static_cast<int>(page_count) + 1 + (page_count < CKestrelProPCDoc::kMaxPages ? 1 : 0);
}

std::string CellText(const CKestrelProPCDoc& doc, int row, int col) {
    if (row < 1) return {};
    std::size_t index = static_cast<std::size_t>(row - 1);
    char number[16];
    const CPageObj* page = doc.PageAt(index);
    // The new-page row (index == PageCount) also gets a number, e.g. row 4 of a 3-page document
    // shows "   4"; no row past kMaxPages does.
    if (col == kColPage && (page || index == doc.PageCount()) && index < CKestrelProPCDoc::kMaxPages) {
        std::snprintf(number, sizeof number, "%4d", row);
        return number;
    }
    if (!page) return {};
    switch (col) {
        case kColFirstLine: return page->FirstLine;
        case kColSecondLine: return page->SecondLine;
        case kColContinuous: std::snprintf(number, sizeof number, "%d", page->RepeatPrint); return number;
        default: return {};
    }
}

}  // namespace k7::editor
