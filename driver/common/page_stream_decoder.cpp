// Page data stream reader and PBM writer.
#include "driver/common/page_stream_decoder.h"

#include <algorithm>

namespace k7::drv {
namespace {

namespace ps = page_stream;

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// Builds the position suffix shared by every problem message.
std::string At(std::size_t offset) { return " at offset " + std::to_string(offset); }

// Parses one page at `at`; on failure says why in *problem.
bool ParsePage(std::span<const std::uint8_t> bytes, std::size_t at, StreamPage* page, std::string* problem) {
    // The caller keeps at < bytes.size(), so this subspan is never empty.
    std::span<const std::uint8_t> rest = bytes.subspan(at);
    // The header needs 11 bytes: ESC and 'B', the kind digit, the size digit, two copy digits and
    // five count digits.
    if (rest.size() < ps::kHeaderSize) {
        *problem = "truncated page header" + At(at);
        return false;
    }
    if (rest[0] != ps::kEscape || rest[1] != ps::kCommand) {
        *problem = "no page command" + At(at);
        return false;
    }
    if (!IsDigit(rest[2]) || !IsDigit(rest[3]) || !IsDigit(rest[4]) || !IsDigit(rest[5])) {
        *problem = "kind, size or copies is not a digit" + At(at);
        return false;
    }
    std::size_t digits = 6;
    std::uint64_t count = 0;
    // Twelve digits are far more than any page needs and cannot overflow.
    while (digits < rest.size() && IsDigit(rest[digits]) && digits < 6 + 12) count = count * 10 + (rest[digits++] - '0');
    if (digits - 6 < ps::kCountDigits) {
        *problem = "count has fewer than five digits" + At(at);
        return false;
    }
    // A 13th digit is refused rather than read as line data.
    if (digits < rest.size() && IsDigit(rest[digits])) {
        *problem = "count has too many digits" + At(at);
        return false;
    }
    // For example, a count of 00048 is three lines, while 00050 is refused.
    if (count % ps::kLineBytes != 0) {
        *problem = "count " + std::to_string(count) + " is not a whole number of 16-byte lines" + At(at);
        return false;
    }
    // Since digits ≤ rest.size(), the subtraction cannot wrap. The claimed count is only compared,
    // never allocated.
    if (count > rest.size() - digits) {
        *problem = "page" + At(at) + " needs " + std::to_string(count) + " bytes of lines, only " +
                   std::to_string(rest.size() - digits) + " follow";
        return false;
    }
    page->offset = at;
    page->kind = static_cast<char>(rest[2]);
    page->size = static_cast<char>(rest[3]);
    // For example, the copy digits "07" give 7 copies.
    page->copies = (rest[4] - '0') * 10 + (rest[5] - '0');
    page->count = count;
    page->line_count = static_cast<std::size_t>(count / ps::kLineBytes);
    page->lines = rest.subspan(digits, static_cast<std::size_t>(count));
    return true;
}

}  // namespace

DecodedStream DecodePageStream(std::span<const std::uint8_t> bytes) {
    DecodedStream stream;
    std::size_t at = 0;
    while (at < bytes.size()) {
        StreamPage page;
        // The first bad page stops the walk and leaves its reason in stream.problem; the pages
        // before it are kept.
        if (!ParsePage(bytes, at, &page, &stream.problem)) break;
        // The next page starts right after this page's lines. For example, a page at 0 with five
        // count digits and count 48 has its lines at 11, so the next page starts at 59.
        at = static_cast<std::size_t>(page.lines.data() - bytes.data()) + page.lines.size();
        stream.pages.push_back(page);
    }
    // end is the offset of the first unparsed byte; it equals the size when every page parsed.
    stream.end = at;
    return stream;
}

std::string PageToPbm(const StreamPage& page) {
    // The P4 header gives a width of 128 and one row per 16-byte line.
    std::string pbm = "P4\n" + std::to_string(ps::kHeadDots) + " " + std::to_string(page.line_count) + "\n";
    pbm.reserve(pbm.size() + page.lines.size());
    for (std::uint8_t b : page.lines) {
        std::uint8_t reversed = 0;
        // PBM takes the most significant bit as the first pixel, but the stream's first dot is bit
        // 0, so each byte is reversed. For example, 0x01 becomes 0x80 and 0x06 becomes 0x60.
        for (int bit = 0; bit < 8; ++bit) {
            if (b & (1 << bit)) reversed = static_cast<std::uint8_t>(reversed | (0x80 >> bit));
        }
        pbm.push_back(static_cast<char>(reversed));
    }
    return pbm;
}

}  // namespace k7::drv
