// Mixed-value starting values and applying a new format to pages.
#include "editor/core/change_format.h"

#include "editor/core/default_format.h"
#include "editor/core/length_rule.h"

#include <algorithm>
#include <utility>

namespace k7::editor {
namespace {

// A selection made upwards (first > last) is turned into the same range downwards.
PageRange Ordered(PageRange range) {
    if (range.first > range.last) std::swap(range.first, range.last);
    return range;
}

}  // namespace

PageFormat SelectionFormat(const CKestrelProPCDoc& doc, PageRange range) {
    range = Ordered(range);
    // A range starting at or beyond the page count is the empty row after the last page.
    if (range.first >= doc.PageCount()) return doc.Defaults().Get();
    const PageFormat first = doc.PageAt(range.first)->Format();
    PageFormat result = first;
    for (std::size_t i = range.first + 1; i <= range.last && i < doc.PageCount(); ++i) {
        const PageFormat& other = doc.PageAt(i)->Format();
        for (const FormatField& f : kFormatFields)
            if (other.*f.member != first.*f.member) result.*f.member = f.member == &PageFormat::RepeatPrint ? 0 : -1;
        // When CutLength differs, CutLengthVal is marked too, even if the values agree.
        if (other.CutLength != first.CutLength) result.CutLengthVal = -1;
    }
    return result;
}

bool CanTakeFormat(const CPageObj& page, const PageFormat& format, const platform::CodePage& cp) {
    // The test uses a scratch page with the new format and the page's lines, so the real page is
    // left untouched when the format is refused.
    CPageObj test;
    test.Format() = format;
    test.FirstLine = page.FirstLine;
    test.SecondLine = page.SecondLine;
    if (!LineFits(test, 0, cp)) return false;
    // Only LineCount 1 also checks SecondLine; that is the only format value for which
    // ApplyFormatToPages keeps it.
    if (format.LineCount == 1 && !LineFits(test, 1, cp)) return false;
    // Moving to direction 2 from another direction additionally needs the last line empty: index 1
    // for LineCount 1, index 0 otherwise.
    if (format.PrintDirection == 2 && page.PrintDirection != 2) return test.Line(format.LineCount == 1 ? 1 : 0).empty();
    return true;
}

std::size_t ApplyFormatToPages(CKestrelProPCDoc& doc, PageRange range, const PageFormat& format) {
    range = Ordered(range);
    std::size_t changed = 0;
    for (std::size_t i = range.first; i <= range.last && i < doc.PageCount(); ++i) {
        CPageObj& page = *doc.PageAt(i);
        if (!CanTakeFormat(page, format, doc.CodePage())) continue;
        page.Format() = format;
        if (format.LineCount != 1) page.SecondLine.clear();
        // Reserved is reset on every page that changed.
        page.Reserved = 0;
        ++changed;
    }
    if (changed > 0) doc.SetModifiedFlag();
    return changed;
}

bool CanAppendFormattedPage(const CKestrelProPCDoc& doc) {
    if (doc.IsFull()) return false;
    // A page on the empty row is allowed when the document has no pages, or when it is below its
    // limit and its last page holds lettering.
    return doc.PageCount() == 0 || doc.PageAt(doc.PageCount() - 1)->HoldsLettering();
}

bool AppendFormattedPage(CKestrelProPCDoc& doc, const PageFormat& format) {
    if (!CanAppendFormattedPage(doc)) return false;
    doc.AppendPage(std::make_unique<CPageObj>(format));
    doc.SetModifiedFlag();
    return true;
}

}  // namespace k7::editor
