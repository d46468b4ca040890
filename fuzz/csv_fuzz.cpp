// Fuzz harness: CSV text read into a document with a chosen Read Format, then written and
// read back. The input is the file's bytes; a hash of them picks the code page and format.
#include "editor/core/csv_file.h"
#include "editor/core/csv_format.h"
#include "editor/core/default_format.h"
#include "editor/core/length_rule.h"
#include "fuzz/code_pages.h"
#include "fuzz/fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>

using namespace k7::editor;

namespace {

// A format the Read Format dialog can return: every value in range, with its invariants.
PageFormat ChosenFormat(std::size_t bits) {
    auto take = [&bits](int count) {
        int v = static_cast<int>(bits % static_cast<std::size_t>(count));
        bits /= static_cast<std::size_t>(count);
        return v;
    };
    PageFormat f;
    f.PrintDirection = take(3);
    f.PrintFrame = take(6);
    f.CharacterSize = take(6);
    f.LineCount = f.CharacterSize >= 4 ? 0 : take(2);
    f.CharacterSpacing = f.PrintDirection == 2 ? 0 : take(3);
    f.CutLength = take(2);
    f.CutLengthVal = 8 + take(143);
    f.Lettering = f.CutLength == 0 ? 0 : take(5);
    f.RepeatPrint = 1;
    return f;
}

bool Clean(const std::string& line) {
    return line.size() <= kCsvReadFieldLimit &&
           std::none_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t hash = std::hash<std::string_view>{}(text);
    const k7::platform::CodePage& cp = k7::fuzz::CodePageFor(hash);
    const PageFormat chosen = ChosenFormat(hash / 5);
    static DefaultFormat defaults(k7::platform::Profile("/nonexistent/k7-fuzz/K-7DuoPC.conf"));

    CKestrelProPCDoc doc(defaults, cp);
    RecordingMessages messages;
    const std::size_t added = ReadCsvText(doc, text, chosen, messages);
    const std::size_t lines = CsvLineCursor(text).Remaining();
    K7_FUZZ_CHECK(added == doc.PageCount());
    K7_FUZZ_CHECK(added == std::min(lines, CKestrelProPCDoc::kMaxPages));
    // At most one report of lettering left out or shortened, and the page limit's when passed.
    const std::size_t limit_warnings = lines > CKestrelProPCDoc::kMaxPages ? 1u : 0u;
    K7_FUZZ_CHECK(messages.entries.size() == limit_warnings || messages.entries.size() == limit_warnings + 1);
    for (const auto& entry : messages.entries) K7_FUZZ_CHECK(entry.warning);
    for (const auto& page : doc.Pages()) {
        PageFormat format = page->Format();
        K7_FUZZ_CHECK(format.RepeatPrint >= 1 && format.RepeatPrint <= 100);
        format.RepeatPrint = chosen.RepeatPrint;
        K7_FUZZ_CHECK(format == chosen);
        K7_FUZZ_CHECK(Clean(page->FirstLine) && Clean(page->SecondLine));
        K7_FUZZ_CHECK(page->FirstLine.empty() || LineFits(*page, 0, cp));
        K7_FUZZ_CHECK(chosen.LineCount == 1 ? page->SecondLine.empty() || LineFits(*page, 1, cp)
                                            : page->SecondLine.empty());
    }

    // Written as CSV and read again with the same format, the pages come back unchanged.
    std::size_t cut = 0;
    const std::string written = CsvText(doc, &cut);
    K7_FUZZ_CHECK(cut == 0);
    CKestrelProPCDoc back(defaults, cp);
    K7_FUZZ_CHECK(ReadCsvText(back, written, chosen, messages) == added);
    for (std::size_t i = 0; i < added; ++i) K7_FUZZ_CHECK(*back.PageAt(i) == *doc.PageAt(i));
    return 0;
}
