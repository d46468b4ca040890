// Where raster pixels land in the printable area: the raster's place on the page from its
// imaging box, the turn into a landscape surface, colour spaces, and gray levels dithered by
// the cells the driver gives.
#include "driver/cups/page_composer.h"
#include "tests/driver_cups/raster_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

namespace k7::test {
namespace {

using cups::DevicePage;
using cups::PageComposer;
using cups::RasterPage;

// "Label 9mm", 30 mm: printable 82 x 307 dots from (11, 23) on a page of 106 x 354 dots in
// portrait, and the same turned in landscape (second side margin at the top).
constexpr DevicePage kPortrait{82, 307, 11, 23, 106, 354, false, 300};
constexpr DevicePage kLandscape{307, 82, 23, 11, 354, 106, true, 300};

// What the rasterizers send for that page: the imaging box 2.83 5.67 22.68 79.37 points,
// whose raster starts 12 dots from the left and 24 from the top of the page.
RasterPage LabelRaster(unsigned bits, cups::RasterColour colour) {
    RasterPage p;
    p.width = 83;
    p.height = 307;
    p.bits_per_pixel = bits;
    p.bytes_per_line = (83 * bits + 7) / 8;
    p.colour = colour;
    p.resolution[0] = p.resolution[1] = 300;
    p.page_size[0] = 25.51;
    p.page_size[1] = 85.04;
    p.imaging_box[0] = 2.83;
    p.imaging_box[1] = 5.67;
    p.imaging_box[2] = 22.68;
    p.imaging_box[3] = 79.37;
    return p;
}

using Dots = std::set<std::pair<int, int>>;

// Composes a page whose pixels at `black` are black (every other pixel white).
Dots Compose(const RasterPage& raster, const DevicePage& device, const Dots& black, const cups::InkCells& cells) {
    PageComposer composer;
    composer.Begin(raster, device, cells);
    const bool eight = raster.bits_per_pixel == 8;
    const bool set_is_black = raster.colour == cups::RasterColour::kBlack;
    for (unsigned y = 0; y < raster.height; ++y) {
        std::vector<std::uint8_t> row(raster.bytes_per_line, set_is_black ? 0x00 : 0xFF);
        for (auto [x, yy] : black) {
            if (yy != static_cast<int>(y)) continue;
            if (eight) row[x] = set_is_black ? 0xFF : 0x00;
            else if (set_is_black) row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
            else row[x / 8] = static_cast<std::uint8_t>(row[x / 8] & ~(0x80 >> (x % 8)));
        }
        composer.AddRow(row);
    }
    Dots dots;
    auto image = composer.Image();
    for (int y = 0; y < device.height; ++y)
        for (int x = 0; x < device.width; ++x)
            if (image[static_cast<std::size_t>(y) * composer.RowBytes() + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8)))
                dots.insert({x, y});
    return dots;
}

TEST(PageComposer, PlacesTheRasterWhereItsImagingBoxLies) {
    const auto cells = cups::ThresholdCells();
    // Raster (c, r) lies at page (c + 12, r + 24), printable (c + 1, r + 1); the last
    // raster column and row fall outside the printable area.
    const Dots raster{{0, 0}, {40, 100}, {80, 305}, {82, 306}};
    for (auto colour : {cups::RasterColour::kBlack, cups::RasterColour::kWhite, cups::RasterColour::kSWhite}) {
        for (unsigned bits : {1u, 8u}) {
            SCOPED_TRACE(testing::Message() << "colour " << static_cast<int>(colour) << ", " << bits << " bits");
            EXPECT_EQ(Compose(LabelRaster(bits, colour), kPortrait, raster, cells), (Dots{{1, 1}, {41, 101}, {81, 306}}));
        }
    }
}

TEST(PageComposer, TurnsThePortraitRasterIntoALandscapeSurface) {
    // Page (px, py) is landscape (py - 23, 106 - 1 - 11 - px): the page's left edge at the
    // surface's bottom, which the driver sends first across the head.
    const Dots raster{{0, 0}, {1, 0}, {40, 100}, {82, 306}};
    // Raster column 0 (page 12) and the last row (page row 330) fall outside.
    EXPECT_EQ(Compose(LabelRaster(1, cups::RasterColour::kBlack), kLandscape, raster, cups::ThresholdCells()),
              (Dots{{1, 81}, {101, 42}}));
}

TEST(PageComposer, ARasterWithoutImagingBoxIsTheWholePage) {
    RasterPage whole = LabelRaster(1, cups::RasterColour::kBlack);
    whole.width = 106;
    whole.height = 354;
    whole.bytes_per_line = 14;
    std::fill(std::begin(whole.imaging_box), std::end(whole.imaging_box), 0.0);
    EXPECT_EQ(Compose(whole, kPortrait, {{10, 22}, {11, 23}, {92, 329}, {93, 330}}, cups::ThresholdCells()),
              (Dots{{0, 0}, {81, 306}}));
}

// Boxes and page sizes as large as a header's numbers go put the raster far off the page,
// in portrait and landscape, one and eight bits.
TEST(PageComposer, ARasterPlacedBeyondAnyPagePrintsNothing) {
    const Dots raster{{0, 0}, {40, 100}, {82, 306}};
    struct Place {
        const char* what;
        double box[4];
        double length;
    };
    const Place places[] = {
        {"box far right and low", {3.0e38, 0, 3.4e38, 1}, 85.04},
        {"page far longer than the box", {2.83, 5.67, 22.68, 79.37}, 3.4e38},
        {"box far above a short page", {2.83, 5.67, 22.68, 3.4e38}, 85.04},
    };
    for (const Place& place : places) {
        for (const DevicePage& device : {kPortrait, kLandscape}) {
            for (unsigned bits : {1u, 8u}) {
                SCOPED_TRACE(testing::Message() << place.what << (device.landscape ? ", landscape, " : ", portrait, ")
                                                << bits << " bits");
                RasterPage far = LabelRaster(bits, cups::RasterColour::kBlack);
                std::copy(std::begin(place.box), std::end(place.box), far.imaging_box);
                far.page_size[1] = place.length;
                EXPECT_EQ(Compose(far, device, raster, cups::ThresholdCells()), Dots{});
            }
        }
    }
}

TEST(PageComposer, DithersGrayLevelsWithTheCellsFromTheSurfaceOrigin) {
    // Level 100 prints a checkerboard; black (0) everywhere, white nowhere.
    cups::InkCells cells{};
    cells[0].fill(0xFFFFFFFFu);
    for (std::size_t row = 0; row < 16; ++row) cells[100][row] = row % 2 ? 0xAAAAAAAAu : 0x55555555u;
    RasterPage gray = LabelRaster(8, cups::RasterColour::kWhite);
    PageComposer composer;
    composer.Begin(gray, kPortrait, cells);
    for (unsigned y = 0; y < gray.height; ++y) {
        std::vector<std::uint8_t> row(gray.bytes_per_line, 0xFF);
        if (y == 9 || y == 10) std::fill(row.begin() + 19, row.begin() + 23, std::uint8_t{100});  // printable x 20-23
        if (y == 50) row[30] = 0;
        composer.AddRow(row);
    }
    auto dot = [&](int x, int y) {
        return (composer.Image()[static_cast<std::size_t>(y) * composer.RowBytes() + static_cast<std::size_t>(x / 8)] >>
                (7 - x % 8)) & 1;
    };
    // Printable rows 10 and 11: even x inks on even rows, odd x on odd rows.
    EXPECT_EQ((std::vector{dot(20, 10), dot(21, 10), dot(22, 10), dot(23, 10)}), (std::vector{1, 0, 1, 0}));
    EXPECT_EQ((std::vector{dot(20, 11), dot(21, 11), dot(22, 11), dot(23, 11)}), (std::vector{0, 1, 0, 1}));
    EXPECT_EQ(dot(31, 51), 1);
    EXPECT_EQ(dot(24, 10), 0);
}

// Portrait rows are composed eight dots at a time; each dot must still be the one the rule
// gives: the raster's column x + printable left - raster left, white outside the raster,
// inked where the level's cell row has the dot's bit. Random rows over a table of widths and
// places, one and eight bits, both colour spaces, bilevel and dithered cells; the cells
// change between pages.
TEST(PageComposer, PortraitRowsMatchTheDotByDotRule) {
    struct Case {
        const char* what;
        std::uint32_t raster_width;
        std::int32_t device_width, offset_x;
        double box_left;  // points
    };
    const Case cases[] = {
        {"the label", 83, 82, 11, 2.83},       {"raster on a byte edge", 64, 64, 0, 0},
        {"raster left of the area", 40, 37, 20, 0.5}, {"raster right of the area", 30, 45, 0, 6.0},
        {"one dot", 1, 9, 3, 0.24},            {"wider than the area", 100, 23, 5, 0},
        {"outside entirely", 16, 16, 0, 20.0},
        {"wide, bytes lined up", 200, 180, 8, 0},  {"wide, a bit apart", 150, 140, 3, 0},
        {"wide, raster ends inside", 90, 150, 0, 0.24},
    };
    cups::InkCells dithered{};
    std::mt19937 random(15);
    for (auto& level : dithered)
        for (auto& row : level) row = static_cast<std::uint32_t>(random());
    dithered[0].fill(0xFFFFFFFFu);
    // One composer for every page, as in a job: what it keeps of a page must not leak into
    // the next.
    PageComposer composer;
    for (const Case& c : cases) {
        for (unsigned bits : {1u, 8u}) {
            for (auto colour : {cups::RasterColour::kBlack, cups::RasterColour::kWhite}) {
                for (const cups::InkCells* cells : {static_cast<const cups::InkCells*>(&dithered),
                                                    static_cast<const cups::InkCells*>(nullptr)}) {
                    SCOPED_TRACE(testing::Message() << c.what << ", " << bits << " bits, colour "
                                                    << static_cast<int>(colour) << (cells ? ", dithered" : ""));
                    dithered[static_cast<std::size_t>(random() % 255 + 1)][random() % 16] ^= 0x00FF00FFu;
                    const cups::InkCells threshold = cups::ThresholdCells();
                    const cups::InkCells& used = cells ? *cells : threshold;
                    RasterPage raster = LabelRaster(bits, colour);
                    raster.width = c.raster_width;
                    raster.height = 20;
                    raster.bytes_per_line = (c.raster_width * bits + 7) / 8;
                    raster.page_size[1] = 20 * 72.0 / 300;
                    raster.imaging_box[0] = c.box_left;
                    raster.imaging_box[2] = c.box_left + c.raster_width * 72.0 / 300;
                    raster.imaging_box[1] = 0;
                    raster.imaging_box[3] = raster.page_size[1];
                    const DevicePage device{c.device_width, 20, c.offset_x, 0, 200, 20, false, 300};
                    composer.Begin(raster, device, used);
                    std::vector<std::vector<std::uint8_t>> rows;
                    for (unsigned y = 0; y < raster.height; ++y) {
                        std::vector<std::uint8_t> row(raster.bytes_per_line);
                        for (auto& b : row) b = static_cast<std::uint8_t>(random());
                        composer.AddRow(row);
                        rows.push_back(row);
                    }
                    const std::int64_t left = std::llround(c.box_left * 300 / 72);
                    const bool set_is_black = colour == cups::RasterColour::kBlack;
                    int wrong = 0;
                    for (int y = 0; y < device.height; ++y) {
                        for (int x = 0; x < device.width; ++x) {
                            const std::int64_t column = x + c.offset_x - left;
                            std::uint8_t level = 255;
                            if (column >= 0 && column < c.raster_width) {
                                const auto& row = rows[static_cast<std::size_t>(y)];
                                if (bits == 1) {
                                    const bool set = (row[static_cast<std::size_t>(column / 8)] >> (7 - column % 8)) & 1;
                                    level = set == set_is_black ? 0 : 255;
                                } else {
                                    const std::uint8_t v = row[static_cast<std::size_t>(column)];
                                    level = set_is_black ? static_cast<std::uint8_t>(255 - v) : v;
                                }
                            }
                            const bool ink = (used[level][static_cast<std::size_t>(y % 16)] >> (x % 32)) & 1;
                            const bool got = (composer.Image()[static_cast<std::size_t>(y) * composer.RowBytes() +
                                                               static_cast<std::size_t>(x / 8)] >>
                                              (7 - x % 8)) & 1;
                            if (ink != got && wrong++ < 3) ADD_FAILURE() << "dot " << x << ", " << y;
                        }
                    }
                    // Bits past the area's width in the last byte stay clear.
                    if (const int tail = device.width % 8) {
                        for (int y = 0; y < device.height; ++y)
                            EXPECT_EQ(composer.Image()[static_cast<std::size_t>(y + 1) * composer.RowBytes() - 1] &
                                          (0xFF >> tail),
                                      0);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace k7::test
