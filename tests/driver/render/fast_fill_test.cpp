// The driver's own fills of one-bit pages: CfgPaintRect byte by byte, paint and bit blit with
// gray brushes over rectangles and clip regions, and the same dots as the engine draws.
#include "driver/ddi/engine/render.h"
#include "driver/render/brush_value.h"
#include "driver/render/gray_pattern.h"
#include "driver/render/paint_rect.h"
#include "tests/driver/dots.h"
#include "tests/driver/driver_fixture.h"

namespace k7::test {
namespace {

using drv::Field;
using FI = ddi::FunctionIndex;

// Helpers read back the page bitmap the driver draws into and build expected dot pictures on their
// own from the gray patterns, so each test compares the driver's output against an independent
// rendering.
class FastFillTest : public DriverTest {
protected:
    // A device with a fresh white page.
    std::unique_ptr<ddi::Device> Page(const DevMode& mode) {
        auto device = Open(mode);
        // The page is started only when Open succeeded; a null device goes back to the caller's
        // ASSERT_TRUE instead of being used here.
        if (device) table_.Get<FI::kStartPage>()(device->Surface());
        return device;
    }
    std::vector<std::uint8_t> Row(ddi::Device& device, int y, int bytes) {
        const ddi::SurfaceObject* bitmap = State(device).bitmap_view;
        // Row y begins at bits + y * stride, computed in size_t; only the first `bytes` bytes of
        // that row are returned, e.g. 40 of a 40-byte stride on the default landscape page.
        const std::uint8_t* row = bitmap->bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap->stride);
        return {row, row + bytes};
    }
    Dots PageDots(ddi::Device& device) {
        const ddi::SurfaceObject* bitmap = State(device).bitmap_view;
        return BitmapDots(*bitmap, 0, 0, bitmap->size.cx, bitmap->size.cy);
    }
    // The dots a gray's pattern gives inside the rectangles, white elsewhere.
    Dots Filled(ddi::Device& device, std::uint8_t gray, const std::vector<ddi::Rect>& rects) {
        render::DeviceState& d = State(device);
        std::array<std::uint8_t, render::kGrayPatternSize> pattern;
        // Builds the 32-byte pattern (16 rows of two bytes) for this gray from the device's
        // pattern A and its type.
        render::CfgMakePhysPat(pattern, gray, d.pub.pattern_a, d.pub.pattern_a_type);
        Dots dots = PageDots(device);
        // Every dot starts white, so only the listed rectangles can hold black dots.
        for (auto& row : dots.rows) std::fill(row.begin(), row.end(), '.');
        for (const ddi::Rect& r : rects) {
            // Rectangles here are right- and bottom-exclusive; each one is clipped to the page, so
            // negative left or top starts at 0.
            for (int y = std::max(r.top, 0); y < std::min(r.bottom, dots.height); ++y) {
                for (int x = std::max(r.left, 0); x < std::min(r.right, dots.width); ++x) {
                    // Dot (x, y) reads pattern row y % 16, byte (x % 16) / 8, bit 7 - x % 8, most
                    // significant bit first; a set bit is white. For example, x = 10, y = 18 reads
                    // byte 5, bit 5.
                    const bool white = (pattern[2 * (y % 16) + (x % 16) / 8] >> (7 - x % 8)) & 1;
                    dots.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = white ? '.' : '#';
                }
            }
        }
        return dots;
    }
    // Index 0 is used as black; the tests expect it to fill like gray 0.
    ddi::BrushObject Solid(std::uint32_t index) {
        ddi::BrushObject brush;
        brush.solid_colour = index;
        return brush;
    }
};

// CfgPaintRect takes inclusive left, top, right, bottom, so {3, 2, 3, 5} with gray 0 clears column
// 3 (mask 0x10 of byte 0) on rows 2 to 5; every other byte of the 88 rows of 40 stays 0xFF.
TEST_F(FastFillTest, LeftThreeAndRightThreeTouchOnlyBitFour) {
    auto device = Page(Default());
    ASSERT_TRUE(device);
    render::CfgPaintRect(State(*device), {3, 2, 3, 5}, 0);
    for (int y = 0; y < 88; ++y) {
        std::vector<std::uint8_t> expected(40, 0xFF);
        if (y >= 2 && y <= 5) expected[0] = 0xEF;
        ASSERT_EQ(Row(*device, y, 40), expected) << "row " << y;
    }
}

TEST_F(FastFillTest, EdgesAroundByteBoundaries) {
    struct Case {
        std::int32_t left, right;
        std::vector<std::uint8_t> bytes;
    };
    // Right is inclusive: {0, 6} clears bits 0 to 6 and leaves 0x01; {7, 13} clears the last bit
    // of byte 0 (0xFE) and bits 8 to 13, which leaves 0x03; {4, 20} clears bits 16 to 20 of byte 2
    // and leaves 0x07.
    const Case cases[] = {
        {0, 0, {0x7F, 0xFF, 0xFF}},  {0, 6, {0x01, 0xFF, 0xFF}},  {0, 7, {0x00, 0xFF, 0xFF}},
        {0, 8, {0x00, 0x7F, 0xFF}},  {7, 7, {0xFE, 0xFF, 0xFF}},  {7, 13, {0xFE, 0x03, 0xFF}},
        {7, 14, {0xFE, 0x01, 0xFF}}, {7, 15, {0xFE, 0x00, 0xFF}}, {4, 20, {0xF0, 0x00, 0x07}},
    };
    for (const Case& c : cases) {
        auto device = Page(Default());
        ASSERT_TRUE(device);
        render::CfgPaintRect(State(*device), {c.left, 0, c.right, 0}, 0);
        EXPECT_EQ(Row(*device, 0, 3), c.bytes) << c.left << ".." << c.right;
        // Row 1 stays white, so top == bottom paints exactly one row.
        EXPECT_EQ(Row(*device, 1, 3), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF}));
    }
}

TEST_F(FastFillTest, ClipsAllFourSidesAndSkipsEmptyRectangles) {
    auto device = Page(Default());
    ASSERT_TRUE(device);
    render::DeviceState& d = State(*device);
    render::CfgPaintRect(d, {-5, -3, 2, 1}, 0);        // above and left of the band
    render::CfgPaintRect(d, {300, 87, 5000, 500}, 0);  // right of and below it
    render::CfgPaintRect(d, {5, 10, 4, 10}, 0);        // empty: right before left
    render::CfgPaintRect(d, {0, 11, 9, 10}, 0);        // empty: bottom above top
    // The first call is clipped to inclusive {0, 0, 2, 1}, written here as exclusive {0, 0, 3, 2};
    // the second keeps only column 300 up to the page's right edge on the last row, 87; the empty
    // rectangles add nothing.
    Dots expected = Filled(*device, 0, {{0, 0, 3, 2}, {300, 87, 320, 88}});
    EXPECT_TRUE(DotsEqual(expected, PageDots(*device)));
}

TEST_F(FastFillTest, PatternBytesAlternateByByteColumnAndRepeatEverySixteenRows) {
    auto device = Page(Default());
    ASSERT_TRUE(device);
    render::DeviceState& d = State(*device);
    // Slot 8 holds one 32-byte pattern per gray, so gray 9 starts at 9 * 32; overwriting it shows
    // that the paint takes its bytes from this slot.
    std::uint8_t* gray9 = render::CfgGetSysBufferPtr(d, 8) + 9 * 32;
    for (int r = 0; r < 16; ++r) {
        // Left bytes get r and right bytes 0xF0 | r, so each row and byte column of the pattern
        // can be told apart in the page.
        gray9[2 * r] = static_cast<std::uint8_t>(r);
        gray9[2 * r + 1] = static_cast<std::uint8_t>(0xF0 | r);
    }
    render::CfgPaintRect(d, {0, 0, 31, 19}, 9);
    // Row 3 gets pattern row 3, alternating 0x03 and 0xF3 by byte column; the inclusive right edge
    // 31 ends at byte 3, so byte 4 stays white.
    EXPECT_EQ(Row(*device, 3, 5), (std::vector<std::uint8_t>{0x03, 0xF3, 0x03, 0xF3, 0xFF}));
    // Row 19 wraps to pattern row 19 % 16 = 3 and repeats row 3's bytes.
    EXPECT_EQ(Row(*device, 19, 4), (std::vector<std::uint8_t>{0x03, 0xF3, 0x03, 0xF3}));
}

TEST_F(FastFillTest, PaintFillsClipRegionsWithTheBrushGray) {
    auto device = Page(Default().Private(Field::GraphicsDither, 1));
    ASSERT_TRUE(device);
    ddi::SurfaceObject* surface = device->Surface();
    // Red (gray 79) realised by the driver; 25 rectangles take two batches.
    ddi::BrushObject red = device->ColourBrush(0x0000FF);
    std::vector<ddi::Rect> rects;
    // Rectangle i spans x 12i to 12i + 7 and rows i to i + 30, exclusive; the last one (i = 24)
    // covers x 288 to 295.
    for (int i = 0; i < 25; ++i) rects.push_back({12 * i, i, 12 * i + 7, i + 30});
    ddi::ClipObject complex{ddi::ClipComplexity::kComplex, {0, 0, 300, 60}, rects};
    // DrvPaint returns 1 on success; the brush gray fills each clip rectangle and nothing between
    // them.
    ASSERT_EQ(render::DrvPaint(surface, &complex, &red, nullptr, ddi::kMixCopyPen), 1);
    EXPECT_TRUE(DotsEqual(Filled(*device, 79, rects), PageDots(*device)));
    // Painting leaves a realization on the brush that records the gray it used.
    auto realization = static_cast<const render::BrushRealization*>(red.realization);
    ASSERT_NE(realization, nullptr);
    EXPECT_EQ(realization->gray, 79u);

    // A rectangular clip fills its bounds.
    device = Page(Default().Private(Field::GraphicsDither, 1));
    // The left edge -4 is clipped to the page, so the expected fill starts at column 0.
    ddi::ClipObject rect{ddi::ClipComplexity::kRect, {-4, 50, 33, 70}, {}};
    ddi::BrushObject black = Solid(0);
    ASSERT_EQ(render::DrvPaint(device->Surface(), &rect, &black, nullptr, ddi::kMixCopyPen), 1);
    EXPECT_TRUE(DotsEqual(Filled(*device, 0, {{0, 50, 33, 70}}), PageDots(*device)));
}

TEST_F(FastFillTest, PatternCopyFillsOnlyTheTargetRectangle) {
    // The clip region reaches beyond the rectangle; only their common part is filled.
    auto device = Page(Default().Private(Field::GraphicsDither, 2));
    ASSERT_TRUE(device);
    ddi::BrushObject black = Solid(0);
    ddi::ClipObject rect{ddi::ClipComplexity::kRect, {0, 0, 100, 80}, {}};
    const ddi::Rect target{10, 5, 30, 25};
    // The clip reaches 100 x 80, but the pattern copy fills only the exclusive target {10, 5, 30,
    // 25}, unlike CfgPaintRect's inclusive edges.
    ASSERT_EQ(render::DrvBitBlt(device->Surface(), nullptr, nullptr, &rect, nullptr, &target, nullptr, nullptr, &black,
                                nullptr, ddi::kRopPatternCopy),
              1);
    EXPECT_TRUE(DotsEqual(Filled(*device, 0, {target}), PageDots(*device)));

    // Trivial clip: the rectangle itself, right and bottom exclusive.
    ddi::BrushObject gray = device->ColourBrush(0x808080);
    const ddi::Rect second{40, 0, 57, 9};
    // A null clip fills the target rectangle as given.
    ASSERT_EQ(render::DrvBitBlt(device->Surface(), nullptr, nullptr, nullptr, nullptr, &second, nullptr, nullptr, &gray,
                                nullptr, ddi::kRopPatternCopy),
              1);
    // Columns 40 to 56 are copied from the gray-128 picture on every row; that picture is white
    // outside the second rectangle, so rows 9 and below stay white there.
    Dots expected = Filled(*device, 0, {target});
    Dots grays = Filled(*device, 128, {second});
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 40; x < 57; ++x)
            expected.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                grays.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    }
    EXPECT_TRUE(DotsEqual(expected, PageDots(*device)));
}

TEST_F(FastFillTest, TheEngineDrawsTheSameDotsWithoutTheDriversFills) {
    // The same page with and without DitherOption: the driver's fills and the engine's
    // pattern brushes (from the driver's dither cells) give the same dots.
    for (std::int32_t row = 0; row < 4; ++row) {
        std::vector<Dots> pages;
        // pages[0] is drawn with option 1 and pages[1] with option 0.
        for (std::int32_t option : {1, 0}) {
            auto device = Open(Default().Private(Field::GraphicsDither, row).Private(Field::DitherOption, option));
            ASSERT_TRUE(device);
            ASSERT_TRUE(device->StartDoc(u"fills", 0));
            ASSERT_TRUE(device->PrintPage([&](ddi::PageCanvas& page) {
                const ddi::Rect region[] = {{100, 0, 140, 40}, {120, 30, 180, 70}};
                // The fills cover a rectangle that runs off the page, a region of two overlapping
                // rectangles, and a single dot.
                bool ok = page.FillRect({0, 0, 50, 82}, 0x0000FF) && page.FillRect({-10, 60, 90, 200}, 0x00A0A0A0) &&
                          page.FillRegion(region, 0x00FF0000) && page.FillRect({200, 10, 201, 11}, 0x404040);
                // The dots are captured inside the page callback after the fills, 307 x 82 from
                // the page's corner.
                pages.push_back(BitmapDots(*State(*device).bitmap_view, 0, 0, 307, 82));
                return ok;
            }));
        }
        EXPECT_TRUE(DotsEqual(pages[0], pages[1])) << "dither row " << row;
        // A nonzero count keeps two blank pages from passing as equal.
        EXPECT_GT(pages[0].Count(), 0);
    }
}

TEST_F(FastFillTest, HalftonedSourcesCombineByTheirOperation) {
    // A gray source ANDed onto a page that already has dots: its white keeps them.
    auto device = Page(Default());
    ASSERT_TRUE(device);
    ddi::SurfaceObject* surface = device->Surface();
    // Row 0, columns 0 to 15, is painted black before the blit, so each operation meets existing
    // dots.
    render::CfgPaintRect(State(*device), {0, 0, 15, 0}, 0);
    // The 16 x 2 source has row 0 in pairs of black (0) and white (255) and row 1 all white.
    std::vector<std::uint8_t> grays = {0,   0,   255, 255, 0,   0,   255, 255, 0,   0,   255, 255, 0,   0,   255, 255,
                                       255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    auto image = ddi::SourceBitmap::FromGray({16, 2}, grays, 16);
    ASSERT_TRUE(image);
    ddi::SurfaceObject* source = ddi::LockSurface(image->Handle());
    // The blit maps source colours onto the device palette through this translation.
    ddi::ColourTranslation xlate = ddi::TranslationTo(image->Palette(), device->Dev().palette);
    const ddi::Rect target{0, 0, 16, 2};
    const ddi::Point from{0, 0};
    // Each operation starts from a fresh page with row 0 repainted black, so all three see the
    // same destination.
    for (std::uint32_t rop : {ddi::kRopSourceAnd, ddi::kRopSourcePaint, ddi::kRopSourceCopy}) {
        table_.Get<FI::kStartPage>()(surface);
        render::CfgPaintRect(State(*device), {0, 0, 15, 0}, 0);
        ASSERT_EQ(render::DrvBitBlt(surface, source, nullptr, nullptr, &xlate, &target, &from, nullptr, nullptr,
                                    nullptr, rop),
                  1);
        const Dots dots = BitmapDots(*State(*device).bitmap_view, 0, 0, 16, 2);
        // With set bits white, AND keeps black wherever the destination is black, so row 0 stays
        // fully black; paint (OR) turns the source's white pairs white; copy takes the source as
        // is, which here matches paint.
        const Dots expected = rop == ddi::kRopSourceAnd     ? Picture({"################", "................"})
                              : rop == ddi::kRopSourcePaint ? Picture({"##..##..##..##..", "................"})
                                                            : Picture({"##..##..##..##..", "................"});
        EXPECT_TRUE(DotsEqual(expected, dots)) << std::hex << rop;
    }
    // Releases the surface locked before the loop.
    ddi::UnlockSurface(source);
}

}  // namespace
}  // namespace k7::test
