// The raster reader against streams written by libcups in every form it writes, and against
// damaged and hostile streams: each is refused with a message, never read past its end.
#include "tests/driver_cups/raster_fixture.h"

#include <gtest/gtest.h>

namespace k7::test {
namespace {

using cups::RasterPage;
using cups::RasterReader;

// Two pages: a 1-bit page with a bar and a gray page with levels varying along each row,
// whose runs make the compressed form use repeats, literals and repeated rows.
std::vector<RasterTestPage> TwoPages() {
    RasterTestPage bar = WhitePage(83, 40, 1);
    Paint(bar, 5, 10, 60, 12);
    bar.header.cupsInteger[1] = 269;
    bar.header.cupsInteger[3] = 2;
    RasterTestPage gray = WhitePage(35, 30, 8);
    for (unsigned y = 0; y < 30; ++y)
        for (unsigned x = 0; x < 35; ++x) gray.rows[y][x] = static_cast<std::uint8_t>(y < 10 ? 255 : x * 7);
    return {bar, gray};
}

std::vector<std::vector<std::uint8_t>> ReadAllRows(RasterReader& reader, const RasterPage& page) {
    std::vector<std::vector<std::uint8_t>> rows;
    for (std::uint32_t y = 0; y < page.height; ++y) {
        std::span<const std::uint8_t> row;
        EXPECT_TRUE(reader.NextRow(&row)) << reader.Error();
        rows.emplace_back(row.begin(), row.end());
    }
    return rows;
}

TEST(RasterReader, ReadsEveryFormLibcupsWrites) {
    for (cups_mode_t mode : {CUPS_RASTER_WRITE, CUPS_RASTER_WRITE_COMPRESSED, CUPS_RASTER_WRITE_PWG}) {
        SCOPED_TRACE(mode);
        auto pages = TwoPages();
        // Small pieces: headers and rows straddle the reader's refills.
        MemorySource source(WriteRaster(mode, pages), 7);
        RasterReader reader(source);
        for (const RasterTestPage& expected : pages) {
            RasterPage page;
            ASSERT_TRUE(reader.NextPage(&page)) << reader.Error();
            EXPECT_EQ(page.width, expected.header.cupsWidth);
            EXPECT_EQ(page.height, expected.header.cupsHeight);
            EXPECT_EQ(page.bits_per_pixel, expected.header.cupsBitsPerPixel);
            EXPECT_EQ(page.resolution[0], 300u);
            // PWG headers carry whole points only.
            EXPECT_NEAR(page.page_size[0], expected.header.cupsPageSize[0], 1.0);
            EXPECT_EQ(ReadAllRows(reader, page), expected.rows);
        }
        RasterPage none;
        EXPECT_FALSE(reader.NextPage(&none));
        EXPECT_EQ(reader.Error(), "");
    }
}

// A version 1 stream: the uncompressed form with the old sync word and 420-byte headers.
TEST(RasterReader, ReadsVersionOneStreams) {
    auto pages = TwoPages();
    const std::string v3 = WriteRaster(CUPS_RASTER_WRITE, pages);
    ASSERT_TRUE(v3.starts_with("3SaR"));
    std::string v1 = "tSaR";
    std::size_t at = 4;
    for (const RasterTestPage& p : pages) {
        v1 += v3.substr(at, 420);
        at += 1796;
        const std::size_t rows = p.header.cupsHeight * p.header.cupsBytesPerLine;
        v1 += v3.substr(at, rows);
        at += rows;
    }
    MemorySource source(v1);
    RasterReader reader(source);
    for (const RasterTestPage& expected : pages) {
        RasterPage page;
        ASSERT_TRUE(reader.NextPage(&page)) << reader.Error();
        // Version 1 headers have whole points only.
        EXPECT_EQ(page.page_size[1], expected.header.PageSize[1]);
        EXPECT_EQ(ReadAllRows(reader, page), expected.rows);
    }
    RasterPage none;
    EXPECT_FALSE(reader.NextPage(&none));
    EXPECT_EQ(reader.Error(), "");
}

TEST(RasterReader, KeepsTheQueueChoicesOfTheHeader) {
    MemorySource source(WriteRaster(CUPS_RASTER_WRITE_COMPRESSED, TwoPages()));
    RasterReader reader(source);
    RasterPage page;
    ASSERT_TRUE(reader.NextPage(&page));
    EXPECT_EQ(page.integers[1], 269u);
    EXPECT_EQ(page.integers[3], 2u);
    EXPECT_EQ(page.colour, cups::RasterColour::kBlack);
    // Rows left unread are skipped when the next page is asked for.
    ASSERT_TRUE(reader.NextPage(&page)) << reader.Error();
    EXPECT_EQ(page.colour, cups::RasterColour::kWhite);
    EXPECT_EQ(reader.PageNumber(), 2);
}

TEST(RasterReader, AnEmptyStreamHasNoPages) {
    MemorySource source("");
    RasterReader reader(source);
    RasterPage page;
    EXPECT_FALSE(reader.NextPage(&page));
    EXPECT_EQ(reader.Error(), "");
}

// Offsets of header fields in the stream: after the 4-byte sync word.
std::size_t At(std::size_t field_offset) { return 4 + field_offset; }

void Put32(std::string& bytes, std::size_t at, std::uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

struct Damage {
    const char* what;
    cups_mode_t mode;
    void (*damage)(std::string& bytes);
    const char* message;  // part of the error
};

const Damage kDamages[] = {
    {"not raster", CUPS_RASTER_WRITE, [](std::string& b) { b[0] = 'X'; }, "not a CUPS raster stream"},
    {"cut in the sync word", CUPS_RASTER_WRITE, [](std::string& b) { b.resize(3); }, "inside the raster stream's sync"},
    {"cut in the header", CUPS_RASTER_WRITE, [](std::string& b) { b.resize(1000); }, "page 1: the data ends inside the page header"},
    {"cut in the rows", CUPS_RASTER_WRITE, [](std::string& b) { b.resize(b.size() - 500); }, "page 2, row 16: the data ends inside the row"},
    {"cut in compressed rows", CUPS_RASTER_WRITE_COMPRESSED, [](std::string& b) { b.resize(b.size() - 3); },
     "page 2, row "},
    {"absurd width", CUPS_RASTER_WRITE,
     [](std::string& b) { Put32(b, At(offsetof(cups_page_header2_t, cupsWidth)), 0xFFFFFFF0u); },
     "page 1: a page of 4294967280 x 40 pixels"},
    {"absurd height", CUPS_RASTER_WRITE,
     [](std::string& b) { Put32(b, At(offsetof(cups_page_header2_t, cupsHeight)), 2000000000u); },
     "pages from 1 to 16384 pixels"},
    {"no rows", CUPS_RASTER_WRITE, [](std::string& b) { Put32(b, At(offsetof(cups_page_header2_t, cupsHeight)), 0); },
     "a page of 83 x 0 pixels"},
    {"line size that does not fit", CUPS_RASTER_WRITE,
     [](std::string& b) { Put32(b, At(offsetof(cups_page_header2_t, cupsBytesPerLine)), 1u << 30); },
     "bytes per line do not fit 83 pixels"},
    {"colour", CUPS_RASTER_WRITE,
     [](std::string& b) {
         Put32(b, At(offsetof(cups_page_header2_t, cupsColorSpace)), CUPS_CSPACE_RGB);
         Put32(b, At(offsetof(cups_page_header2_t, cupsBitsPerPixel)), 24);
     },
     "24 bits per pixel"},
    {"colour space", CUPS_RASTER_WRITE,
     [](std::string& b) { Put32(b, At(offsetof(cups_page_header2_t, cupsColorSpace)), CUPS_CSPACE_CMYK); },
     "colour space 6 is neither black nor gray"},
    // A number that no colour space has is read as a number, not as one of the enumeration.
    {"colour space outside the enumeration", CUPS_RASTER_WRITE,
     [](std::string& b) { Put32(b, At(offsetof(cups_page_header2_t, cupsColorSpace)), 768); },
     "colour space 768 is neither black nor gray"},
    // The first row's repeat count claims more rows than the page has.
    {"repeat past the page", CUPS_RASTER_WRITE_COMPRESSED, [](std::string& b) { b[4 + 1796] = static_cast<char>(200); },
     "page 1, row 1: a row repeats past the end of the page"},
    // The first row's first run claims 128 literal bytes in a line of 11.
    {"run past the line", CUPS_RASTER_WRITE_COMPRESSED, [](std::string& b) { b[4 + 1796 + 1] = static_cast<char>(129); },
     "page 1, row 1: a run of pixels goes past the end of the line"},
};

TEST(RasterReader, RefusesDamagedStreamsWithAMessage) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        std::string bytes = WriteRaster(d.mode, TwoPages());
        d.damage(bytes);
        MemorySource source(bytes);
        RasterReader reader(source);
        RasterPage page;
        bool failed = false;
        while (!failed && reader.NextPage(&page)) {
            std::span<const std::uint8_t> row;
            for (std::uint32_t y = 0; y < page.height && !failed; ++y) failed = !reader.NextRow(&row);
        }
        EXPECT_NE(reader.Error().find(d.message), std::string::npos) << reader.Error();
    }
}

}  // namespace
}  // namespace k7::test
