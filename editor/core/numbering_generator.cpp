// Numbering fit test and page run.
#include "editor/core/numbering_generator.h"

#include "editor/core/length_rule.h"
#include "platform/codepage.h"

#include <algorithm>
#include <memory>

namespace k7::editor {

// Appends to a copy so the document's page is untouched. The answer is capped at 2 even when more
// characters would fit.
int NumberingDigits(const CPageObj& page, int line, const platform::CodePage& cp) {
    CPageObj test = page;
    test.Line(line) += '1';
    if (!LineFits(test, line, cp)) return 0;
    test.Line(line) += '2';
    return LineFits(test, line, cp) ? 2 : 1;
}

std::vector<CPageObj> NumberPages(const CPageObj& page, int line, std::size_t caret, const NumberingChoice& choice,
                                  std::size_t max_pages, const platform::CodePage& cp) {
    const std::string& text = page.Line(line);
    std::size_t split = std::min(caret, text.size());
    const std::string prefix = text.substr(0, split), suffix = text.substr(split);

    NumberingRun run(choice, cp);
    // Makes one page per value from start to end, cut to max_pages. For example, start 8 and end
    // 10 give 3 pages.
    std::size_t count = std::min(static_cast<std::size_t>(run.StepCount()) + 1, max_pages);
    std::vector<CPageObj> pages(count, page);
    int value = run.StartValue();
    for (CPageObj& p : pages) {
        // With caret 1 in "AB", decimal 8 to 10 and zero padding, the lines become "A08B", "A09B"
        // and "A10B".
        p.Line(line) = prefix + run.CounterText(value) + suffix;
        value = run.Next(value);
    }
    return pages;
}

NumberingResult NumberDocumentPage(CKestrelProPCDoc& doc, std::size_t index, int line, std::size_t caret,
                                   const NumberingChoice& choice) {
    const platform::CodePage& cp = doc.CodePage();
    // wanted is counted without the room limit, so the result can tell a stopped run from a
    // complete one.
    std::size_t wanted = static_cast<std::size_t>(NumberingRun(choice, cp).StepCount()) + 1;
    // The numbered page takes the first value, so the run may make one page more than the room.
    std::size_t room = CKestrelProPCDoc::kMaxPages - doc.PageCount() + 1;
    std::vector<CPageObj> pages = NumberPages(*doc.PageAt(index), line, caret, choice, room, cp);
    *doc.PageAt(index) = std::move(pages[0]);
    for (std::size_t i = 1; i < pages.size(); ++i)
        doc.InsertPage(index + i, std::make_unique<CPageObj>(std::move(pages[i])));
    doc.SetModifiedFlag();
    return {pages.size(), wanted};
}

}  // namespace k7::editor
