// Reading page data streams back, where they stop being pages, and pages as PBM images.
#include "driver/common/page_stream_decoder.h"
#include "tests/driver/driver_fixture.h"

namespace k7::test {
namespace {

// Reinterprets the string's bytes as the span the decoder takes; the length comes from size(), so
// embedded zero bytes are kept.
drv::DecodedStream Decode(const std::string& bytes) {
    return drv::DecodePageStream({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

TEST(PageStreamDecoder, ReadsEveryPage) {
    std::string stream = ExpectedPage{'2', '1', 3, true, false, 82, 307, {{0, 0}}}.Bytes() +
                         ExpectedPage{'6', '4', 10, false, false, 1724, 82, {}}.Bytes();
    drv::DecodedStream d = Decode(stream);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(d.problem, "");
    EXPECT_EQ(d.end, stream.size());
    EXPECT_EQ(d.pages[0].kind, '2');
    EXPECT_EQ(d.pages[0].size, '1');
    EXPECT_EQ(d.pages[0].copies, 3);
    // 5680 line bytes are 355 lines of 16 bytes.
    EXPECT_EQ(d.pages[0].count, 5680u);
    EXPECT_EQ(d.pages[0].line_count, 355u);
    EXPECT_EQ(d.pages[0].lines[24 * 16 + 2], 0x80);
    // The second page starts after the first page's 11-byte header and its 5680 line bytes.
    EXPECT_EQ(d.pages[1].offset, 11u + 5680);
    EXPECT_EQ(d.pages[1].kind, '6');
    EXPECT_EQ(d.pages[1].copies, 10);
    EXPECT_EQ(d.pages[1].count, 28416u);
}

TEST(PageStreamDecoder, CountsWithMoreDigits) {
    // The header here is ESC, B, kind 2, size 1, copies 01 and a six-digit count, so 32 line bytes
    // give 2 lines.
    std::string stream = "\x1b" "B2101" "000032" + std::string(32, '\0');
    drv::DecodedStream d = Decode(stream);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(d.pages[0].line_count, 2u);
    EXPECT_EQ(d.end, stream.size());
}

TEST(PageStreamDecoder, StopsWhereTheBytesStopFormingPages) {
    const std::string page = ExpectedPage{'2', '1', 1, true, false, 82, 307, {{3, 3}}}.Bytes();
    struct Case {
        std::string bytes;
        std::size_t pages;
        std::size_t end;
        std::string problem;
    };
    std::string flipped_count = page;
    // Byte 10 is the last count digit, so the count becomes 5681.
    flipped_count[10] = '1';
    std::string letter_in_kind = page;
    // Byte 2 is the kind digit.
    letter_in_kind[2] = 'x';
    // A truncated second page leaves the first page decoded, with end at the first page's size:
    // after 11 header bytes only 89 of the 100 remain, and 5691 is 11 + 5680. Counts need at least
    // five digits and at most twelve, and a well-formed count larger than the bytes that follow is
    // still refused.
    const Case cases[] = {
        {page + page.substr(0, 100), 1, page.size(), "needs 5680 bytes of lines, only 89 follow"},
        {page + page.substr(0, 7), 1, page.size(), "truncated page header at offset 5691"},
        {page + "\x1b" "E", 1, page.size(), "truncated page header"},
        {"garbage" + page, 0, 0, "no page command at offset 0"},
        {flipped_count, 0, 0, "count 5681 is not a whole number of 16-byte lines"},
        {letter_in_kind, 0, 0, "kind, size or copies is not a digit"},
        {"\x1b" "B2101" "0032" + std::string(32, '\0'), 0, 0, "count has fewer than five digits"},
        {"\x1b" "B2101" "9999999999999" + std::string(32, '\0'), 0, 0, "count has too many digits"},
        {"\x1b" "B2101" "999999999984", 0, 0, "needs 999999999984 bytes of lines, only 0 follow"},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        drv::DecodedStream d = Decode(c.bytes);
        EXPECT_EQ(d.pages.size(), c.pages) << c.problem;
        EXPECT_EQ(d.end, c.end) << c.problem;
        // Only a fragment of the problem text must appear; the empty fragment of the empty-input
        // case matches any text, so that case checks only the page count and end.
        EXPECT_NE(d.problem.find(c.problem), std::string::npos) << d.problem;
    }
}

TEST(PageStreamDecoder, PagesAsImages) {
    std::string stream = ExpectedPage{'2', '1', 1, true, false, 82, 307, {{0, 0}, {81, 0}}}.Bytes();
    drv::DecodedStream d = Decode(stream);
    ASSERT_EQ(d.pages.size(), 1u);
    std::string pbm = drv::PageToPbm(d.pages[0]);
    // Each row is 16 bytes, 128 dots, so the P4 rows need no padding and the image is 355 rows of
    // 16 bytes after the header.
    const std::string header = "P4\n128 355\n";
    ASSERT_EQ(pbm.size(), header.size() + 355 * 16);
    EXPECT_EQ(pbm.substr(0, header.size()), header);
    // Dots 23 and 104 of line 24, leftmost dot in bit 7.
    std::string row = pbm.substr(header.size() + 24 * 16, 16);
    EXPECT_EQ(row, Hex("00 00 01 00 00 00 00 00 00 00 00 00 00 80 00 00"));
}

}  // namespace
}  // namespace k7::test
