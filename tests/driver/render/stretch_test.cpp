// Stretching: the four stretch modes on a black-and-white source, enlarging and mirroring,
// masks, halftoning with the device's cell, the stretch mode the settings choose, copies of
// gray sources, and parallelograms.
#include "driver/ddi/engine/render.h"
#include "tests/driver/dots.h"
#include "tests/driver/driver_fixture.h"

namespace k7::test {
namespace {

using drv::Field;
using FI = ddi::FunctionIndex;

// A one-bit source from a picture ('#' black), with its white-first palette.
struct BlackWhite {
    // Packs '#' pixels as set bits, most significant bit first, in each row of `stride` bytes.
    // Through the palettes and table, source index 0 (white) becomes target index 1, so in the
    // target a set bit is white.
    explicit BlackWhite(const Dots& picture) : bitmap({picture.width, picture.height}, ddi::BitmapFormat::kOneBit) {
        bitmap.FillBits(0);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (picture.At(x, y))
                    bitmap->bits[y * bitmap->stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        // The table swaps the indices: source white (0) maps to target index 1, which is white in
        // the target palette; source black (1) maps to target index 0, which is black.
        xlate.source_palette = {0xFFFFFF, 0x000000};
        xlate.table = {1, 0};
        xlate.target_palette = {0x000000, 0xFFFFFF};
    }
    TestBitmap bitmap;
    ddi::ColourTranslation xlate;
};

// Black wherever x + y is odd, so (0, 0) and every pixel with both coordinates even is white.
Dots Checkerboard(int size) {
    Dots d{size, size, {}};
    for (int y = 0; y < size; ++y) {
        std::string row;
        for (int x = 0; x < size; ++x) row.push_back((x + y) % 2 ? '#' : '.');
        d.rows.push_back(row);
    }
    return d;
}

// Half gray in the 8 x 8 cell: the dispersed matrix's entries of 33 and up print.
const Dots kHalfGray =
    Picture({"...#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#."});

// The target starts all white (0xFF), so only dots the stretch turns black show. The whole source
// is read, and a mask origin is passed only when a mask is given.
Dots Stretched(BlackWhite& source, ddi::Size size, ddi::Rect target_rect, std::uint32_t mode,
               ddi::SurfaceObject* mask = nullptr) {
    TestBitmap target(size, ddi::BitmapFormat::kOneBit);
    target.FillBits(0xFF);
    const ddi::Rect from{0, 0, source.bitmap->size.cx, source.bitmap->size.cy};
    const ddi::Point mask_at{0, 0};
    EXPECT_TRUE(ddi::StretchBlt(target.Get(), source.bitmap.Get(), mask, nullptr, &source.xlate, nullptr, nullptr,
                                &target_rect, &from, mask ? &mask_at : nullptr, mode));
    return target.AllDots();
}

TEST(Stretch, ShrinkingInEachMode) {
    // Each target dot covers two source pixels, "#." and ".#". Black on white keeps any black,
    // white on black keeps any white, and colour on colour takes the first pixel of each pair,
    // pixels 0 and 2.
    BlackWhite row(Picture({"#..#"}));
    EXPECT_TRUE(DotsEqual(Picture({"##"}), Stretched(row, {2, 1}, {0, 0, 2, 1}, ddi::kStretchBlackOnWhite)));
    EXPECT_TRUE(DotsEqual(Picture({".."}), Stretched(row, {2, 1}, {0, 0, 2, 1}, ddi::kStretchWhiteOnBlack)));
    EXPECT_TRUE(DotsEqual(Picture({"#."}), Stretched(row, {2, 1}, {0, 0, 2, 1}, ddi::kStretchColourOnColour)));

    // Each 2 x 2 block holds two black and two white pixels. Colour on colour samples the block's
    // even-coordinate corner, which is white.
    BlackWhite board(Checkerboard(16));
    const ddi::Rect eight{0, 0, 8, 8};
    Dots black(Picture({"########"}));
    black.rows.assign(8, "########");
    black.height = 8;
    Dots white = black;
    white.rows.assign(8, "........");
    EXPECT_TRUE(DotsEqual(black, Stretched(board, {8, 8}, eight, ddi::kStretchBlackOnWhite)));
    EXPECT_TRUE(DotsEqual(white, Stretched(board, {8, 8}, eight, ddi::kStretchWhiteOnBlack)));
    EXPECT_TRUE(DotsEqual(white, Stretched(board, {8, 8}, eight, ddi::kStretchColourOnColour)));
    // Halftone averages each 2 x 2 block to half gray.
    EXPECT_TRUE(DotsEqual(kHalfGray, Stretched(board, {8, 8}, eight, ddi::kStretchHalftone)));
}

TEST(Stretch, EnlargingMirroringAndMasks) {
    // Each source pixel becomes a block 3 dots wide and 2 high. A target rectangle whose left is
    // greater than its right mirrors the copy.
    BlackWhite pair(Picture({"#."}));
    EXPECT_TRUE(
        DotsEqual(Picture({"###...", "###..."}), Stretched(pair, {6, 2}, {0, 0, 6, 2}, ddi::kStretchBlackOnWhite)));
    EXPECT_TRUE(
        DotsEqual(Picture({"...###", "...###"}), Stretched(pair, {6, 2}, {6, 0, 0, 2}, ddi::kStretchColourOnColour)));
    // Only where the mask (scaled with the source) is set.
    TestBitmap mask({2, 1}, ddi::BitmapFormat::kOneBit);
    // Only the mask's first pixel is set. Scaled with the source, it covers target columns 0 to 2,
    // so the rest stays white even though the source is all black.
    mask->bits[0] = 0x80;
    BlackWhite black(Picture({"##"}));
    EXPECT_TRUE(DotsEqual(Picture({"###...", "###..."}),
                          Stretched(black, {6, 2}, {0, 0, 6, 2}, ddi::kStretchColourOnColour, mask.Get())));
}

TEST(Stretch, HalftoneCellsFollowTheOriginAndThePatternSize) {
    BlackWhite board(Checkerboard(16));
    TestBitmap target({8, 8}, ddi::BitmapFormat::kOneBit);
    const ddi::Rect from{0, 0, 16, 16};
    const ddi::Rect to{0, 0, 8, 8};
    // A brush origin of (1, 0) shifts the cell one dot right, so each row's last dot moves to its
    // front.
    const ddi::Point origin{1, 0};
    ASSERT_TRUE(ddi::StretchBlt(target.Get(), board.bitmap.Get(), nullptr, nullptr, &board.xlate, nullptr, &origin, &to,
                                &from, nullptr, ddi::kStretchHalftone));
    Dots shifted = kHalfGray;
    for (auto& row : shifted.rows) row = row.substr(7) + row.substr(0, 7);
    EXPECT_TRUE(DotsEqual(shifted, target.AllDots()));
    // Pattern size code 2 is a 4 x 4 cell: half gray prints 7 of its 16 pixels.
    target->halftone_pattern = 2;
    ASSERT_TRUE(ddi::StretchBlt(target.Get(), board.bitmap.Get(), nullptr, nullptr, &board.xlate, nullptr, nullptr, &to,
                                &from, nullptr, ddi::kStretchHalftone));
    EXPECT_TRUE(DotsEqual(Picture({"...#", "#.#.", ".#.#", "#.#."}), target.AllDots().Crop(0, 0, 4, 4)));
    // The 4 x 4 cell repeats, so the block at (4, 4) matches the block at (0, 0).
    EXPECT_TRUE(DotsEqual(target.AllDots().Crop(0, 0, 4, 4), target.AllDots().Crop(4, 4, 4, 4)));
}

TEST(Stretch, SourceRectanglesOutsideTheSourceAreRefused) {
    BlackWhite row(Picture({"#..#"}));
    TestBitmap target({4, 1}, ddi::BitmapFormat::kOneBit);
    const ddi::Rect to{0, 0, 4, 1};
    // The source rectangles reach past the right edge, start left of the source, and have equal
    // left and right. Each is refused with an invalid-parameter error, which is cleared first so
    // the code checked comes from this call.
    for (ddi::Rect from : {ddi::Rect{0, 0, 5, 1}, ddi::Rect{-1, 0, 3, 1}, ddi::Rect{2, 0, 2, 1}}) {
        ddi::SetLastError(0);
        EXPECT_FALSE(ddi::StretchBlt(target.Get(), row.bitmap.Get(), nullptr, nullptr, &row.xlate, nullptr, nullptr,
                                     &to, &from, nullptr, ddi::kStretchHalftone));
        EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter);
    }
}

TEST(Stretch, ParallelogramsMapTheSourceCorners) {
    BlackWhite source(Picture({"#..", "..#"}));
    TestBitmap target({4, 4}, ddi::BitmapFormat::kOneBit);
    target.FillBits(0xFF);
    const ddi::Rect from{0, 0, 3, 2};
    // Turned a quarter clockwise: top-left to (2, 0), top-right to (2, 3), bottom-left to (0, 0).
    const ddi::PointFix corners[3] = {{32, 0}, {32, 48}, {0, 0}};
    ASSERT_TRUE(ddi::PlgBlt(target.Get(), source.bitmap.Get(), nullptr, nullptr, &source.xlate, nullptr, nullptr,
                            corners, &from, nullptr, ddi::kStretchColourOnColour));
    EXPECT_TRUE(DotsEqual(Picture({".#..", "....", "#...", "...."}), target.AllDots()));
    // The unturned parallelogram is a copy.
    target.FillBits(0xFF);
    // The corners (1, 1), (4, 1) and (1, 3) give a 3 x 2 copy offset one dot right and down.
    const ddi::PointFix same[3] = {{16, 16}, {64, 16}, {16, 48}};
    ASSERT_TRUE(ddi::PlgBlt(target.Get(), source.bitmap.Get(), nullptr, nullptr, &source.xlate, nullptr, nullptr, same,
                            &from, nullptr, ddi::kStretchColourOnColour));
    EXPECT_TRUE(DotsEqual(Picture({"....", ".#..", "...#", "...."}), target.AllDots()));
}

class StretchModeTest : public DriverTest {
protected:
    // The first 8 x 8 dots of a page that stretches the image onto it.
    Dots Page(const DevMode& mode, const ddi::SourceBitmap& image, std::uint32_t stretch_mode) {
        auto device = Open(mode);
        EXPECT_TRUE(device);
        if (!device) return {};
        // Calls the driver's start-page entry straight through the table before the page is
        // printed.
        table_.Get<FI::kStartPage>()(device->Surface());
        Dots dots;
        device->StartDoc(u"stretch", 0);
        device->PrintPage([&](ddi::PageCanvas& page) {
            bool ok = page.StretchBlt(image, {0, 0, 8, 8}, stretch_mode);
            // Read inside the callback, from the page bitmap the driver draws into.
            dots = BitmapDots(*State(*device).bitmap_view, 0, 0, 8, 8);
            return ok;
        });
        return dots;
    }
};

TEST_F(StretchModeTest, RasterOptionChoosesTheMode) {
    // The same 16 x 16 checkerboard two ways: one bit per pixel with rows of 2 bytes, and grays of
    // 0 (black) and 255 (white).
    std::vector<std::uint8_t> rows(32);
    std::vector<std::uint8_t> grays(256);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool black = (x + y) % 2 == 1;
            if (black) rows[static_cast<std::size_t>(y * 2 + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            grays[static_cast<std::size_t>(y * 16 + x)] = black ? 0 : 255;
        }
    }
    auto board = *ddi::SourceBitmap::FromOneBit({16, 16}, rows, 2);
    auto gray_board = *ddi::SourceBitmap::FromGray({16, 16}, grays, 16);
    Dots white = kHalfGray;
    for (auto& row : white.rows) row = "........";
    const std::uint32_t keep = ddi::kStretchColourOnColour;
    // 0: a black-and-white bitmap keeps the caller's mode, anything else is halftoned.
    EXPECT_TRUE(DotsEqual(white, Page(Default(), board, keep)));
    EXPECT_TRUE(DotsEqual(kHalfGray, Page(Default(), gray_board, keep)));
    // 1: the caller's mode; 2: always halftone; 3: always colour on colour.
    EXPECT_TRUE(DotsEqual(white, Page(Default().Private(Field::RasterOption, 1), gray_board, keep)));
    EXPECT_TRUE(DotsEqual(kHalfGray, Page(Default().Private(Field::RasterOption, 2), board, keep)));
    // Option 3 replaces even an explicit halftone request, and colour on colour samples the white
    // pixels.
    EXPECT_TRUE(DotsEqual(white, Page(Default().Private(Field::RasterOption, 3), gray_board, ddi::kStretchHalftone)));
}

TEST_F(StretchModeTest, CopyingGraySourcesHalftones) {
    std::vector<std::uint8_t> grays(64, 128);
    // Only pixel (1, 0) is 127; every other pixel is 128.
    grays[1] = 127;
    auto image = *ddi::SourceBitmap::FromGray({8, 8}, grays, 8);
    auto copied = [&](const DevMode& mode, ddi::Point at) {
        auto device = Open(mode);
        Dots dots;
        device->StartDoc(u"copy", 0);
        device->PrintPage([&](ddi::PageCanvas& page) {
            bool ok = page.CopyBits(image, at);
            dots = BitmapDots(*State(*device).bitmap_view, 0, 0, 8, 8);
            return ok;
        });
        return dots;
    };
    // Gray 127 prints where the cell's entry is 32 and up, gray 128 where it is 33 and up.
    Dots expected = kHalfGray;
    expected.rows[0][1] = '#';
    EXPECT_TRUE(DotsEqual(expected, copied(Default(), {0, 0})));
    // Colour on colour takes the nearest of black and white.
    Dots nearest = kHalfGray;
    for (auto& row : nearest.rows) row = "........";
    nearest.rows[0][1] = '#';
    // Gray 127 is nearer black and 128 nearer white, so only pixel (1, 0) prints.
    EXPECT_TRUE(DotsEqual(nearest, copied(Default().Private(Field::RasterOption, 3), {0, 0})));
    // Off the page's top-left the image is cut, and the cells stay in place.
    Dots cut = kHalfGray;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (x >= 5 || y >= 6) cut.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '.';
        }
    }
    // Placed at (-3, -2), the image covers only columns 0 to 4 and rows 0 to 5 of the page. Pixel
    // (1, 0) falls off the page, and the printed dots keep the cell pattern fixed to the page.
    EXPECT_TRUE(DotsEqual(cut, copied(Default(), {-3, -2})));
}

}  // namespace
}  // namespace k7::test
