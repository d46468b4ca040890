// Preflight figures from the piece geometry and the length rule.
#include "editor/core/preflight.h"

#include "editor/core/length_rule.h"
#include "editor/core/piece_geometry.h"

namespace k7::editor {
namespace {

bool SamePiece(const CPageObj& a, const CPageObj& b) {
    return a.Format() == b.Format() && a.FirstLine == b.FirstLine && a.SecondLine == b.SecondLine;
}

}  // namespace

bool LineIsFull(const CPageObj& page, int line, const platform::CodePage& cp) {
    // An ordinary character takes the most room in every direction; a digit stands for any.
    const std::string& text = page.Line(line);
    return !text.empty() && !MeasureLine(page, text + '0', cp).Fits();
}

Preflight PreflightOf(PageList pages, const platform::CodePage& cp) {
    Preflight p;
    p.pages = pages.size();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const CPageObj& page = *pages[i];
        if (!page.HoldsLettering()) {
            p.blank_pages.push_back(i);
            continue;
        }
        ++p.sent_pages;
        p.pieces += page.RepeatPrint;
        p.tube_mm += GeometryOf(page, cp).length * page.RepeatPrint;
        if (LineIsFull(page, 0, cp) || (page.LineCount == 1 && LineIsFull(page, 1, cp))) p.full_pages.push_back(i);
        if (i > 0 && pages[i - 1]->HoldsLettering() && SamePiece(*pages[i - 1], page)) {
            if (!p.runs.empty() && p.runs.back().first + p.runs.back().count == i)
                ++p.runs.back().count;
            else
                p.runs.push_back({i - 1, 2});
        }
    }
    return p;
}

}  // namespace k7::editor
