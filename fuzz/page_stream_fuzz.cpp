// Fuzz harness: the graphics driver's page data stream as `k7duo decode` reads it: pages with
// their header fields and lines, where the pages stop and why, and each page as a PBM image.
#include "driver/common/page_stream_decoder.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <span>
#include <string>

using namespace k7::drv;
namespace ps = page_stream;

namespace {

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The page's header bytes say what the decoder reports: command, digits, copies and count.
void CheckHeader(std::span<const std::uint8_t> header, const StreamPage& page) {
    K7_FUZZ_CHECK(header.size() >= ps::kHeaderSize);
    K7_FUZZ_CHECK(header[0] == ps::kEscape && header[1] == ps::kCommand);
    K7_FUZZ_CHECK(header[2] == static_cast<std::uint8_t>(page.kind) && IsDigit(header[2]));
    K7_FUZZ_CHECK(header[3] == static_cast<std::uint8_t>(page.size) && IsDigit(header[3]));
    K7_FUZZ_CHECK(IsDigit(header[4]) && IsDigit(header[5]));
    K7_FUZZ_CHECK(page.copies == (header[4] - '0') * 10 + (header[5] - '0'));
    std::uint64_t count = 0;
    for (std::uint8_t c : header.subspan(6)) {
        K7_FUZZ_CHECK(IsDigit(c));
        count = count * 10 + (c - '0');
    }
    K7_FUZZ_CHECK(count == page.count);
}

// The PBM holds the page's dots: 128 across, one row per line, a printed dot black.
void CheckPbm(const StreamPage& page) {
    const std::string pbm = PageToPbm(page);
    const std::string head = "P4\n128 " + std::to_string(page.line_count) + "\n";
    K7_FUZZ_CHECK(pbm.compare(0, head.size(), head) == 0);
    K7_FUZZ_CHECK(pbm.size() == head.size() + page.line_count * ps::kLineBytes);
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const auto image = static_cast<std::uint8_t>(pbm[head.size() + i]);
        for (int dot = 0; dot < 8; ++dot)
            K7_FUZZ_CHECK(((page.lines[i] >> dot) & 1) == ((image >> (7 - dot)) & 1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const DecodedStream stream = DecodePageStream(bytes);

    // The pages tile the decoded part of the input, their lines inside it.
    std::size_t pos = 0;
    for (const StreamPage& page : stream.pages) {
        K7_FUZZ_CHECK(page.offset == pos);
        K7_FUZZ_CHECK(page.lines.data() >= data + pos && page.lines.data() + page.lines.size() <= data + size);
        K7_FUZZ_CHECK(page.lines.size() == page.count && page.count % ps::kLineBytes == 0);
        K7_FUZZ_CHECK(page.line_count * ps::kLineBytes == page.count);
        const auto header_size = static_cast<std::size_t>(page.lines.data() - (data + pos));
        CheckHeader(bytes.subspan(pos, header_size), page);
        CheckPbm(page);
        pos += header_size + page.lines.size();
    }
    K7_FUZZ_CHECK(stream.end == pos && stream.end <= size);
    K7_FUZZ_CHECK((stream.end == size) == stream.problem.empty());

    // The decoded part alone reads as the same pages without a problem; what follows it
    // forms no page.
    const DecodedStream head = DecodePageStream(bytes.first(stream.end));
    K7_FUZZ_CHECK(head.problem.empty() && head.end == stream.end && head.pages.size() == stream.pages.size());
    if (stream.end < size) {
        const DecodedStream rest = DecodePageStream(bytes.subspan(stream.end));
        K7_FUZZ_CHECK(rest.pages.empty() && rest.end == 0 && !rest.problem.empty());
    }
    return 0;
}
