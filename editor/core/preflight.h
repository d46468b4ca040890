// The figures shown before pages are sent: pieces, tube length, blank and full pages, and runs
// of identical adjacent pages.
#pragma once

#include "editor/core/send_job.h"

#include <cstddef>
#include <vector>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

// Adjacent pages with the same lines, format and count; first is a page index (0-based).
struct PageRun {
    std::size_t first, count;
    bool operator==(const PageRun&) const = default;
};

struct Preflight {
    std::size_t pages = 0;        // every page of the list
    std::size_t sent_pages = 0;   // those with lettering: the others are skipped
    long long pieces = 0;         // the sum of the Continuous counts of the sent pages
    double tube_mm = 0.0;         // the sum over sent pages of piece length times count
    std::vector<std::size_t> blank_pages;  // page indices without lettering
    std::vector<std::size_t> full_pages;   // sent pages with a line that takes no further character
    std::vector<PageRun> runs;             // runs of two or more identical sent pages

    double TubeMetres() const { return tube_mm / 1000.0; }
};

Preflight PreflightOf(PageList pages, const platform::CodePage& cp);

// Whether one more character would not fit the page's line with lettering (line 0 or 1).
bool LineIsFull(const CPageObj& page, int line, const platform::CodePage& cp);

}  // namespace k7::editor
