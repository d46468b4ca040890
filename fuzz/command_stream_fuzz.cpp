// Fuzz harness: a job file as `k7duo decode` reads it: records and text runs, and each text
// run converted from the code page (picked by the input's size) for display.
#include "editor/core/command_decoder.h"
#include "fuzz/code_pages.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <string_view>

using namespace k7::editor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const k7::platform::CodePage& cp = k7::fuzz::CodePageFor(size);
    const DecodedJob job = DecodeCommandStream(bytes);

    // The items tile the decoded part of the input, each a view into it.
    std::size_t pos = 0;
    for (const DecodedItem& item : job.items) {
        K7_FUZZ_CHECK(item.offset == pos && item.bytes.data() == bytes.data() + pos);
        K7_FUZZ_CHECK(!item.bytes.empty());
        if (item.record) {
            K7_FUZZ_CHECK(item.bytes.size() == item.record->length);
            K7_FUZZ_CHECK(item.bytes[0] == kEscape && item.bytes[1] == item.record->letter);
        } else {
            K7_FUZZ_CHECK(item.bytes.find(kEscape) == std::string_view::npos);
            K7_FUZZ_CHECK(!cp.ToUtf8(item.bytes).empty());
        }
        pos += item.bytes.size();
    }
    K7_FUZZ_CHECK(job.end == pos && job.end <= size);
    K7_FUZZ_CHECK((job.end == size) == job.stop_reason.empty());
    return 0;
}
