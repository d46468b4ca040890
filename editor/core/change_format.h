// Change Format on a selection of pages: the dialog's starting values, which pages can take a
// new format, applying it, and appending a page on the empty row.
#pragma once

#include "editor/core/document.h"
#include "editor/core/page.h"

#include <cstddef>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

// The selected pages first..last (0-based; swapped when first is above last, pages beyond
// the list passed over).
struct PageRange {
    std::size_t first, last;
};

// The first selected page's nine values; a value on which a further selected page differs
// becomes -1, except RepeatPrint which becomes 0; a differing CutLength makes both CutLength
// and CutLengthVal -1. The default format when the range starts on the empty row.
PageFormat SelectionFormat(const CKestrelProPCDoc& doc, PageRange range);

// Whether a page with these lines, now in direction old_direction, can take the format:
// FirstLine must fit, SecondLine too with two lines; a change to "Vert/Hor char" from another
// direction needs the last line (FirstLine with one line, SecondLine with two) to be empty.
bool CanTakeFormat(const CPageObj& page, const PageFormat& format, const platform::CodePage& cp);

// Gives every selected page that can take it the new format, keeping its lines (SecondLine
// emptied for a one-line format) with Reserved 0. Marks the document modified when a page
// changed; returns how many did.
std::size_t ApplyFormatToPages(CKestrelProPCDoc& doc, PageRange range, const PageFormat& format);

// The empty row after the last page may be given a format only below the page limit and when
// there is no page or the last page holds lettering.
bool CanAppendFormattedPage(const CKestrelProPCDoc& doc);
// Appends a page with the format and empty lines and marks the document modified; false when
// CanAppendFormattedPage does not hold.
bool AppendFormattedPage(CKestrelProPCDoc& doc, const PageFormat& format);

}  // namespace k7::editor
