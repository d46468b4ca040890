// The numbering command's page run: the fit test, and the pages a run produces from one page.
#pragma once

#include "editor/core/document.h"
#include "editor/core/numbering_model.h"
#include "editor/core/page.h"

#include <cstddef>
#include <vector>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

// The fit test on line 0 or 1 of the page: 0 when one more character does not fit, else
// how many counter characters fit (1 or 2).
int NumberingDigits(const CPageObj& page, int line, const platform::CodePage& cp);

// The pages of a run, in document order: first the page itself with the start value, then one
// copy per step with the next values. caret is a byte offset into the line (past the end means
// the end); the counter goes before the character at it. The other line and all format values
// are copied unchanged. At most max_pages pages are made.
std::vector<CPageObj> NumberPages(const CPageObj& page, int line, std::size_t caret, const NumberingChoice& choice,
                                  std::size_t max_pages, const platform::CodePage& cp);

// What a run on a document did: the pages it made (the numbered page included) and the
// pages the choice asked for.
struct NumberingResult {
    std::size_t made;
    std::size_t wanted;
    bool Stopped() const { return made < wanted; }
};

// Numbers the document's page at index and inserts the new pages right after it, stopping at
// the document's page limit; marks the document modified.
NumberingResult NumberDocumentPage(CKestrelProPCDoc& doc, std::size_t index, int line, std::size_t caret,
                                   const NumberingChoice& choice);

}  // namespace k7::editor
