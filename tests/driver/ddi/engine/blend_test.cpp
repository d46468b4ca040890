// Gradients, alpha blending, transparent blits and text out of the engine, on eight-bit and
// one-bit targets.
#include "driver/ddi/engine/render.h"
#include "tests/driver/dots.h"

namespace k7::test {
namespace {

// Reads row y of an eight-bit bitmap. The row starts y times stride bytes into bits, and only
// size.cx bytes are taken, so any padding at the end of a row is left out. The bitmap must be
// eight-bit and y must lie inside it.
std::vector<std::uint8_t> Grays(const TestBitmap& b, int y = 0) {
    const std::uint8_t* row = b->bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(b->stride);
    return {row, row + b->size.cx};
}

// Puts the same 16-bit value in all three colour channels and 0 in the last field. In these tests
// 0 comes out as gray 0 and 0xFF00 as gray 255.
ddi::GradientVertex Vertex(std::int32_t x, std::int32_t y, std::uint16_t gray) { return {x, y, gray, gray, gray, 0}; }

// Sets only solid_colour. On the eight-bit targets here that index is the gray written, as the
// text test shows with ink 0 and paper 200.
ddi::BrushObject Solid(std::uint32_t index) {
    ddi::BrushObject brush;
    brush.solid_colour = index;
    return brush;
}

TEST(Gradient, RectanglesShadeAcrossOrDown) {
    TestBitmap target({4, 2}, ddi::BitmapFormat::kEightBit);
    const ddi::GradientVertex corners[] = {Vertex(0, 0, 0), Vertex(4, 2, 0xFF00)};
    const std::uint32_t pair[] = {0, 1};
    ASSERT_TRUE(ddi::GradientFill(target.Get(), nullptr, nullptr, corners, pair, nullptr, nullptr,
                                  ddi::kGradientRectHorizontal));
    // Pixel centres at an eighth, three eighths, ... of the way.
    EXPECT_EQ(Grays(target, 0), (std::vector<std::uint8_t>{31, 95, 159, 223}));
    EXPECT_EQ(Grays(target, 1), (std::vector<std::uint8_t>{31, 95, 159, 223}));
    ASSERT_TRUE(
        ddi::GradientFill(target.Get(), nullptr, nullptr, corners, pair, nullptr, nullptr, ddi::kGradientRectVertical));
    // With two rows the centres sit at a quarter and three quarters of the way. 255 × 0.25 = 63.75
    // gives 63 and 255 × 0.75 = 191.25 gives 191, truncated as in the horizontal case, where 255 /
    // 8 = 31.875 gives 31.
    EXPECT_EQ(Grays(target, 0), (std::vector<std::uint8_t>{63, 63, 63, 63}));
    EXPECT_EQ(Grays(target, 1), (std::vector<std::uint8_t>{191, 191, 191, 191}));
}

TEST(Gradient, TrianglesCoverThePixelsWhoseCentresTheyHold) {
    TestBitmap target({8, 8}, ddi::BitmapFormat::kEightBit);
    // Every pixel starts at 7, so pixels the triangle leaves alone can be told from filled ones,
    // even filled ones of value 0.
    std::fill(target->bits, target->bits + target->bits_size, 7);
    const ddi::GradientVertex corners[] = {Vertex(0, 0, 0), Vertex(8, 0, 0xFF00), Vertex(0, 8, 0xFF00)};
    const std::uint32_t triangle[] = {0, 1, 2};
    ASSERT_TRUE(
        ddi::GradientFill(target.Get(), nullptr, nullptr, corners, triangle, nullptr, nullptr, ddi::kGradientTriangle));
    int covered = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t v = target->bits[y * target->stride + x];
            // Pixel (x, y) has its centre at (x + 0.5, y + 0.5) and is inside when the two sum to
            // less than 8, that is x + y <= 6. Centres summing exactly 8, such as that of (3, 4),
            // lie on the long edge and are left out.
            if (x + y <= 6) {
                ++covered;
                // The value grows linearly from 0 at the origin to 255 at both other corners, so
                // at a centre it is 255 × (x + y + 1) / 8, truncated. For example (2, 3) gives 6 ×
                // 255 / 8 = 191.
                EXPECT_EQ(v, static_cast<std::uint8_t>((x + y + 1) * 255 / 8)) << x << "," << y;
            } else {
                EXPECT_EQ(v, 7) << x << "," << y;
            }
        }
    }
    // The diagonals x + y = 0 to 6 hold 1 to 7 pixels, and 1 + 2 + ... + 7 = 28.
    EXPECT_EQ(covered, 28);
}

TEST(Gradient, OneBitTargetsAreHalftonedFromTheDitherOrigin) {
    TestBitmap target({64, 8}, ddi::BitmapFormat::kOneBit);
    const ddi::GradientVertex corners[] = {Vertex(0, 0, 0), Vertex(64, 8, 0xFF00)};
    const std::uint32_t pair[] = {0, 1};
    ASSERT_TRUE(ddi::GradientFill(target.Get(), nullptr, nullptr, corners, pair, nullptr, nullptr,
                                  ddi::kGradientRectHorizontal));
    // Fewer dots in each cell from black to white.
    const Dots dots = target.AllDots();
    // Starts above the 64 dots an 8 × 8 cell can hold, so the first cell always passes the
    // non-increasing check.
    int previous = 65;
    for (int cell = 0; cell < 8; ++cell) {
        const int n = dots.Crop(8 * cell, 0, 8, 8).Count();
        EXPECT_LE(n, previous) << cell;
        previous = n;
    }
    // The black end must be nearly all dots, at least 56 of 64, and the white end nearly none, at
    // most 8.
    EXPECT_GE(dots.Crop(0, 0, 8, 8).Count(), 56);
    EXPECT_LE(dots.Crop(56, 0, 8, 8).Count(), 8);
    // Moving the dither origin moves the dots with it.
    TestBitmap moved({64, 8}, ddi::BitmapFormat::kOneBit);
    // Both vertices and the dither origin move by (−8, −3). Pixel (x, y) here therefore gets the
    // gradient position and dither cell of pixel (x + 8, y + 3) in the first fill.
    const ddi::GradientVertex shifted[] = {Vertex(-8, -3, 0), Vertex(56, 5, 0xFF00)};
    const ddi::Point origin{-8, -3};
    ASSERT_TRUE(ddi::GradientFill(moved.Get(), nullptr, nullptr, shifted, pair, nullptr, &origin,
                                  ddi::kGradientRectHorizontal));
    // Rows 3 to 7 of the first target are rows 0 to 4 of the second, so the 40 by 5 area compared
    // lies inside both.
    EXPECT_TRUE(DotsEqual(dots.Crop(8, 3, 40, 5), moved.AllDots().Crop(0, 0, 40, 5)));
}

TEST(Gradient, BadMeshesAreRefused) {
    TestBitmap target({4, 4}, ddi::BitmapFormat::kEightBit);
    const ddi::GradientVertex corners[] = {Vertex(0, 0, 0), Vertex(4, 4, 0xFF00)};
    // Index 2 points past the two vertices given.
    const std::uint32_t out_of_range[] = {0, 2};
    const std::uint32_t odd[] = {0, 1, 0};
    EXPECT_FALSE(ddi::GradientFill(target.Get(), nullptr, nullptr, corners, out_of_range, nullptr, nullptr, 0));
    EXPECT_FALSE(ddi::GradientFill(target.Get(), nullptr, nullptr, corners, odd, nullptr, nullptr, 0));
    EXPECT_FALSE(ddi::GradientFill(target.Get(), nullptr, nullptr, corners, odd, nullptr, nullptr, 3));
    // Only the error left by the last call is checked.
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter);
}

// Alpha 128 over white gives 255 − 255 × 128 / 255 = 127 in each pixel. The 1 × 1 black source is
// stretched across all three.
TEST(AlphaBlend, ConstantAndPerPixelAlpha) {
    TestBitmap target({3, 1}, ddi::BitmapFormat::kEightBit);
    std::fill(target->bits, target->bits + 3, 255);
    TestBitmap black({1, 1}, ddi::BitmapFormat::kEightBit);
    const ddi::Rect one{0, 0, 1, 1};
    const ddi::Rect all{0, 0, 3, 1};
    ddi::BlendObject half;
    half.constant_alpha = 128;
    ASSERT_TRUE(ddi::AlphaBlend(target.Get(), black.Get(), nullptr, nullptr, &all, &one, &half));
    EXPECT_EQ(Grays(target), (std::vector<std::uint8_t>{127, 127, 127}));

    // Premultiplied pixels: transparent, opaque black, half-covering dark gray.
    std::fill(target->bits, target->bits + 3, 255);
    TestBitmap source({3, 1}, ddi::BitmapFormat::kThirtyTwoBit);
    // Four bytes per pixel with alpha last, and colours already multiplied by alpha. (0,0,0,0)
    // leaves 255, (0,0,0,255) gives 0, and the half pixel gives 64 + 255 × (255 − 128) / 255 =
    // 191.
    const std::uint8_t pixels[12] = {0, 0, 0, 0, 0, 0, 0, 255, 64, 64, 64, 128};
    std::copy(pixels, pixels + 12, source->bits);
    ddi::BlendObject own;
    own.alpha_format = ddi::kSourceAlpha;
    ASSERT_TRUE(ddi::AlphaBlend(target.Get(), source.Get(), nullptr, nullptr, &all, &all, &own));
    EXPECT_EQ(Grays(target), (std::vector<std::uint8_t>{255, 0, 191}));
    // Only 32-bit sources carry alpha.
    EXPECT_FALSE(ddi::AlphaBlend(target.Get(), black.Get(), nullptr, nullptr, &all, &one, &own));
}

TEST(AlphaBlend, OneBitTargetsHalftoneTheBlend) {
    TestBitmap target({8, 8}, ddi::BitmapFormat::kOneBit);
    target.FillBits(0xFF);
    TestBitmap black({1, 1}, ddi::BitmapFormat::kEightBit);
    const ddi::Rect one{0, 0, 1, 1};
    const ddi::Rect all{0, 0, 8, 8};
    ddi::BlendObject half;
    half.constant_alpha = 128;
    ASSERT_TRUE(ddi::AlphaBlend(target.Get(), black.Get(), nullptr, nullptr, &all, &one, &half));
    // Gray 127 in the 8 x 8 cell: the entries 32 and up print.
    EXPECT_EQ(target.AllDots().Count(), 32);
}

TEST(TransparentBlt, KeyPixelsLeaveTheTarget) {
    TestBitmap target({4, 1}, ddi::BitmapFormat::kEightBit);
    std::fill(target->bits, target->bits + 4, 9);
    TestBitmap source({2, 1}, ddi::BitmapFormat::kEightBit);
    source->bits[0] = 0;
    source->bits[1] = 200;
    const ddi::Rect from{0, 0, 2, 1};
    const ddi::Rect to{0, 0, 4, 1};
    // The two source pixels stretch over four target pixels, two each. Source index 0 matches the
    // key 0, so target pixels 0 and 1 keep their 9.
    ASSERT_TRUE(ddi::TransparentBlt(target.Get(), source.Get(), nullptr, nullptr, &to, &from, 0, 0));
    EXPECT_EQ(Grays(target), (std::vector<std::uint8_t>{9, 9, 200, 200}));
    // Direct-colour sources are keyed by colour.
    TestBitmap colour({2, 1}, ddi::BitmapFormat::kTwentyFourBit);
    // The first pixel's bytes equal the key 0xFF00FF in either byte order, so it is left out. The
    // gray 30 pixel is drawn into target pixels 2 and 3.
    const std::uint8_t rgb[6] = {255, 0, 255, 30, 30, 30};
    std::copy(rgb, rgb + 6, colour->bits);
    ASSERT_TRUE(ddi::TransparentBlt(target.Get(), colour.Get(), nullptr, nullptr, &to, &from, 0xFF00FF, 0));
    EXPECT_EQ(Grays(target), (std::vector<std::uint8_t>{9, 9, 30, 30}));
}

TEST(TextOut, OpaqueBackgroundGlyphInkAndUnderline) {
    TestBitmap target({6, 6}, ddi::BitmapFormat::kEightBit);
    std::fill(target->bits, target->bits + target->bits_size, 99);
    ddi::StringObject text;
    // Glyph rows are one byte each, leftmost dot in the top bit. At (1, 1), 0xA0, 0x40, 0xA0 put
    // ink at (1,1), (3,1), (2,2), (1,3) and (3,3).
    text.glyphs.push_back({{1, 1}, {3, 3}, {0xA0, 0x40, 0xA0}});  // an x
    // 0xE0 sets dots at x −2, −1 and 0 of row 4; only (0, 4) lands on the target.
    text.glyphs.push_back({{-2, 4}, {3, 1}, {0xE0}});             // cut by the left edge
    ddi::BrushObject ink = Solid(0);
    ddi::BrushObject paper = Solid(200);
    // Painted with paper 200 before the glyphs. Column 5 and row 5 lie outside it and keep 99,
    // except where the underline covers x 1 to 3 of row 5.
    const ddi::Rect opaque{0, 0, 5, 5};
    const ddi::Rect underline{1, 5, 4, 6};
    ASSERT_TRUE(ddi::TextOut(target.Get(), &text, nullptr, nullptr, &underline, &opaque, &ink, &paper, nullptr,
                             ddi::kMixCopyPen));
    const std::vector<std::vector<std::uint8_t>> expected = {
        {200, 200, 200, 200, 200, 99}, {200, 0, 200, 0, 200, 99},   {200, 200, 0, 200, 200, 99},
        {200, 0, 200, 0, 200, 99},     {0, 200, 200, 200, 200, 99}, {99, 0, 0, 0, 99, 99},
    };
    for (int y = 0; y < 6; ++y) EXPECT_EQ(Grays(target, y), expected[static_cast<std::size_t>(y)]) << y;

    // A glyph whose bits are shorter than its size is refused before anything is drawn.
    std::fill(target->bits, target->bits + target->bits_size, 50);
    // At one byte per 8 dots, rows of 9 dots need two bytes each, so two rows need four bytes, and
    // only three are given.
    text.glyphs.push_back({{0, 0}, {9, 2}, {0xFF, 0xFF, 0xFF}});
    // Cleared first so the check below sees only this call's error.
    ddi::SetLastError(0);
    EXPECT_FALSE(
        ddi::TextOut(target.Get(), &text, nullptr, nullptr, nullptr, &opaque, &ink, &paper, nullptr, ddi::kMixCopyPen));
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter);
    // Row 0 still at 50 shows that not even the opaque rectangle was painted.
    EXPECT_EQ(Grays(target, 0), std::vector<std::uint8_t>(6, 50));
}

}  // namespace
}  // namespace k7::test
