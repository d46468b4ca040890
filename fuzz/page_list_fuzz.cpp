// Fuzz harness: the page clipboard payload as Page Paste reads it.
#include "editor/core/page_list_archive.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <string_view>

using namespace k7::editor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::unique_ptr<CPageObj>> pages;
    pages.push_back(std::make_unique<CPageObj>());
    const CPageObj* before = pages[0].get();
    std::string reason;
    if (!ReadPageList(bytes, &pages, &reason)) {
        // A refused payload says why and leaves the caller's list alone.
        K7_FUZZ_CHECK(!reason.empty());
        K7_FUZZ_CHECK(pages.size() == 1 && pages[0].get() == before);
        return 0;
    }
    // Every page took at least its tag and a body of nine values, two empty strings, Reserved.
    K7_FUZZ_CHECK(pages.size() * (2 + 9 * 4 + 2 + 4) <= size);

    // Copied back to the clipboard and pasted again, the pages are the same.
    std::vector<std::unique_ptr<CPageObj>> back;
    K7_FUZZ_CHECK(ReadPageList(WritePageList(pages), &back, &reason));
    K7_FUZZ_CHECK(back.size() == pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) K7_FUZZ_CHECK(*back[i] == *pages[i]);
    return 0;
}
