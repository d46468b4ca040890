// The engine's bit blit and paint: every raster operation against a table of results, masks,
// eight-bit and direct-colour pixels, overlapping copies and refused arguments.
#include "driver/ddi/engine/render.h"
#include "tests/driver/dots.h"

namespace k7::test {
namespace {

// A pattern brush of one-bit (or eight-bit) values, eight pixels wide.
ddi::BrushObject PatternBrush(std::vector<std::uint32_t> values) {
    // pattern_size is the count of values by one row, so a four-value brush repeats every four
    // pixels.
    ddi::BrushObject brush;
    brush.pattern_size = {static_cast<std::int32_t>(values.size()), 1};
    brush.pattern = std::move(values);
    return brush;
}

// On the one-bit 8 × 1 bitmaps here the first byte holds the whole row, leftmost pixel in the top
// bit.
std::uint8_t Byte(const TestBitmap& b) { return b->bits[0]; }

TEST(RasterOps, EveryOperationOfPatternSourceAndDestination) {
    // Pattern 0xF0, source 0xCC, destination 0xAA: the eight pixels hold every combination.
    struct Case {
        const char* name;
        std::uint8_t rop3;
        std::uint8_t result;
    };
    // The eight bit positions hold all eight combinations of pattern, source and destination bits.
    // Applying a code to 0xF0, 0xCC and 0xAA therefore returns the code itself; for example S&~D
    // is 0xCC & 0x55 = 0x44.
    const Case cases[] = {
        {"0", 0x00, 0x00},           {"~(S|D)", 0x11, 0x11}, {"~S", 0x33, 0x33},  {"S&~D", 0x44, 0x44},
        {"~D", 0x55, 0x55},          {"P^D", 0x5A, 0x5A},    {"S^D", 0x66, 0x66}, {"S&D", 0x88, 0x88},
        {"~S|D", 0xBB, 0xBB},        {"P&S", 0xC0, 0xC0},    {"S", 0xCC, 0xCC},   {"S|D", 0xEE, 0xEE},
        {"P", 0xF0, 0xF0},           {"P|~S|D", 0xFB, 0xFB}, {"1", 0xFF, 0xFF},   {"((D^P)&S)^P", 0xB8, 0xB8},
        {"((P^D)&S)^D", 0xE2, 0xE2}, {"D", 0xAA, 0xAA},
    };
    TestBitmap source({8, 1}, ddi::BitmapFormat::kOneBit);
    source->bits[0] = 0xCC;
    // Values 1,1,1,1,0,0,0,0 give the pattern byte 0xF0.
    ddi::BrushObject pattern = PatternBrush({1, 1, 1, 1, 0, 0, 0, 0});
    const ddi::Rect rect{0, 0, 8, 1};
    const ddi::Point at{0, 0};
    for (const Case& c : cases) {
        TestBitmap target({8, 1}, ddi::BitmapFormat::kOneBit);
        target->bits[0] = 0xAA;
        // The rop3 code fills both bytes of the rop4, so both halves agree and no mask is needed.
        const std::uint32_t rop4 = static_cast<std::uint32_t>(c.rop3) * 0x101;
        ASSERT_TRUE(ddi::BitBlt(target.Get(), source.Get(), nullptr, nullptr, nullptr, &rect, &at, nullptr, &pattern,
                                nullptr, rop4))
            << c.name;
        EXPECT_EQ(Byte(target), c.result) << c.name;
    }
}

TEST(RasterOps, EightBitIndicesCombineBitByBit) {
    TestBitmap target({3, 1}, ddi::BitmapFormat::kEightBit);
    TestBitmap source({3, 1}, ddi::BitmapFormat::kEightBit);
    const std::uint8_t d[3] = {0xF0, 0x3C, 0xFF};
    const std::uint8_t s[3] = {0x3C, 0x3C, 0x00};
    std::copy(d, d + 3, target->bits);
    std::copy(s, s + 3, source->bits);
    const ddi::Rect rect{0, 0, 3, 1};
    const ddi::Point at{0, 0};
    // The AND works on the index bits: 0xF0 & 0x3C = 0x30 and 0xFF & 0x00 = 0.
    ASSERT_TRUE(ddi::BitBlt(target.Get(), source.Get(), nullptr, nullptr, nullptr, &rect, &at, nullptr, nullptr,
                            nullptr, ddi::kRopSourceAnd));
    EXPECT_EQ(std::vector<std::uint8_t>(target->bits, target->bits + 3), (std::vector<std::uint8_t>{0x30, 0x3C, 0x00}));
    // 0x6666 is S^D in both halves. It gives 0x30 ^ 0x3C = 0x0C, and 0 for the other two pixels.
    ASSERT_TRUE(ddi::BitBlt(target.Get(), source.Get(), nullptr, nullptr, nullptr, &rect, &at, nullptr, nullptr,
                            nullptr, 0x6666));
    EXPECT_EQ(std::vector<std::uint8_t>(target->bits, target->bits + 3), (std::vector<std::uint8_t>{0x0C, 0x00, 0x00}));
}

TEST(RasterOps, MaskChoosesBetweenTheTwoOperations) {
    // Low byte (source copy) where the mask is set, high byte (destination kept) elsewhere.
    TestBitmap target({8, 1}, ddi::BitmapFormat::kOneBit);
    TestBitmap source({8, 1}, ddi::BitmapFormat::kOneBit);
    TestBitmap mask({10, 1}, ddi::BitmapFormat::kOneBit);
    target->bits[0] = 0xAA;
    source->bits[0] = 0xCC;
    mask->bits[0] = 0x3C;  // read from mask pixel 2 on: 1111 0000 after the shift
    mask->bits[1] = 0x00;
    const ddi::Rect rect{0, 0, 8, 1};
    const ddi::Point at{0, 0};
    const ddi::Point mask_at{2, 0};
    // Dots 0–3 take the low byte 0xCC and copy the source's 1100. Dots 4–7 take the high byte 0xAA
    // and keep the target's 1010, giving 0xCA.
    ASSERT_TRUE(ddi::BitBlt(target.Get(), source.Get(), mask.Get(), nullptr, nullptr, &rect, &at, &mask_at, nullptr,
                            nullptr, 0xAACC));
    EXPECT_EQ(Byte(target), 0xCA);
    // Without the mask the two operations cannot be told apart.
    ddi::SetLastError(0);
    EXPECT_FALSE(ddi::BitBlt(target.Get(), source.Get(), nullptr, nullptr, nullptr, &rect, &at, nullptr, nullptr,
                             nullptr, 0xAACC));
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter);
}

TEST(RasterOps, MixesOfPenAndDestination) {
    // Pen 0xCC over destination 0xAA. Mix 13 copies the pen, 11 keeps the destination and 6
    // inverts it to 0x55. Mix 7 gives 0xCC ^ 0xAA = 0x66, 9 gives 0x88 and 15 gives 0xEE.
    const std::pair<std::uint32_t, std::uint8_t> cases[] = {
        {1, 0x00},  {3, 0x22},  {6, 0x55},  {7, 0x66},  {9, 0x88},
        {11, 0xAA}, {13, 0xCC}, {14, 0xDD}, {15, 0xEE}, {16, 0xFF},
    };
    ddi::BrushObject pen = PatternBrush({1, 1, 0, 0, 1, 1, 0, 0});
    for (auto [mix, result] : cases) {
        TestBitmap target({8, 1}, ddi::BitmapFormat::kOneBit);
        target->bits[0] = 0xAA;
        ASSERT_TRUE(ddi::Paint(target.Get(), nullptr, &pen, nullptr, mix * 0x101)) << mix;
        EXPECT_EQ(Byte(target), result) << "mix " << mix;
    }
    TestBitmap target({8, 1}, ddi::BitmapFormat::kOneBit);
    // Values 0 and 17 lie outside the mixes 1 to 16 tested above and are refused.
    EXPECT_FALSE(ddi::Paint(target.Get(), nullptr, &pen, nullptr, 0));
    EXPECT_FALSE(ddi::Paint(target.Get(), nullptr, &pen, nullptr, 17));
}

TEST(RasterOps, PatternsStartAtTheBrushOrigin) {
    TestBitmap target({16, 2}, ddi::BitmapFormat::kOneBit);
    ddi::BrushObject pen = PatternBrush({1, 0, 0, 0});
    const ddi::Point origin{-2, 1};
    // The rect clip keeps the paint to row 0, so row 1 stays all set.
    ddi::ClipObject clip{ddi::ClipComplexity::kRect, {0, 0, 16, 1}, {}};
    ASSERT_TRUE(ddi::Paint(target.Get(), &clip, &pen, &origin, ddi::kMixCopyPen));
    // The pattern's first pixel falls on x = -2 + 4k: 2, 6, 10, 14; row 1 is outside the clip.
    EXPECT_TRUE(DotsEqual(Picture({"##.###.###.###.#", "################"}), target.AllDots()));
}

TEST(RasterOps, CopiesWithinOneBitmapReadTheOriginal) {
    TestBitmap bitmap({16, 1}, ddi::BitmapFormat::kOneBit);
    bitmap->bits[0] = 0xF0;
    bitmap->bits[1] = 0x0F;
    const ddi::Rect right{3, 0, 16, 1};
    const ddi::Point from{0, 0};
    // Dots 0–12 move right by 3 onto 3–15 of the same row. Copied in place from the left, dot 7
    // would read dot 4 after it had been overwritten with 1. Reading the original 11110000
    // 00001111 gives 0xFE and 0x01.
    ASSERT_TRUE(ddi::BitBlt(bitmap.Get(), bitmap.Get(), nullptr, nullptr, nullptr, &right, &from, nullptr, nullptr,
                            nullptr, ddi::kRopSourceCopy));
    EXPECT_EQ(bitmap->bits[0], 0xFE);
    EXPECT_EQ(bitmap->bits[1], 0x01);
}

TEST(RasterOps, DirectColourSourcesTakeTheNearestColour) {
    // 24-bit source onto a one-bit target (black 0, white 1) and a gray eight-bit one.
    TestBitmap source({4, 1}, ddi::BitmapFormat::kTwentyFourBit);
    const std::uint8_t rgb[12] = {0, 0, 0, 255, 255, 255, 200, 0, 0, 90, 200, 120};
    std::copy(rgb, rgb + 12, source->bits);
    TestBitmap one({4, 1}, ddi::BitmapFormat::kOneBit);
    TestBitmap gray({4, 1}, ddi::BitmapFormat::kEightBit);
    const ddi::Rect rect{0, 0, 4, 1};
    const ddi::Point at{0, 0};
    ASSERT_TRUE(ddi::CopyBits(one.Get(), source.Get(), nullptr, nullptr, rect, at));
    // The top four bits hold the four pixels. 0101 means black, white, then the dark red taken as
    // black and the light green taken as white.
    EXPECT_EQ(Byte(one) & 0xF0, 0x50);
    ASSERT_TRUE(ddi::CopyBits(gray.Get(), source.Get(), nullptr, nullptr, rect, at));
    // 67 and 137 are the rounded means of those two pixels' bytes, 200 / 3 and 410 / 3.
    EXPECT_EQ(std::vector<std::uint8_t>(gray->bits, gray->bits + 4), (std::vector<std::uint8_t>{0, 255, 67, 137}));
}

TEST(RasterOps, RefusedCalls) {
    TestBitmap target({8, 1}, ddi::BitmapFormat::kOneBit);
    const ddi::Rect rect{0, 0, 8, 1};
    // Clears the error after each check, so the next refusal can't pass on an error left by an
    // earlier call.
    auto refused = [](bool ok, std::uint32_t error) {
        const bool as_expected = !ok && ddi::GetLastError() == error;
        ddi::SetLastError(0);
        return as_expected;
    };
    // Source copy reads a source, and none is given.
    EXPECT_TRUE(refused(ddi::BitBlt(target.Get(), nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr, nullptr,
                                    nullptr, ddi::kRopSourceCopy),
                        ddi::kErrorInvalidParameter));
    // Pattern copy reads a brush, and none is given.
    EXPECT_TRUE(refused(ddi::BitBlt(target.Get(), nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr, nullptr,
                                    nullptr, ddi::kRopPatternCopy),
                        ddi::kErrorInvalidParameter));
    ddi::SurfaceObject device_surface;
    device_surface.type = ddi::SurfaceType::kDevice;
    // On a device surface even 0x0000 is refused as not supported.
    EXPECT_TRUE(refused(ddi::BitBlt(&device_surface, nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr,
                                    nullptr, nullptr, 0x0000),
                        ddi::kErrorNotSupported));
    // Operations that read neither source nor pattern need neither.
    EXPECT_TRUE(ddi::BitBlt(target.Get(), nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr, nullptr, nullptr,
                            0xFFFF));
    // 0xFFFF sets every dot without source or brush.
    EXPECT_EQ(Byte(target), 0xFF);
}

}  // namespace
}  // namespace k7::test
