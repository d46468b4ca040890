// Paper format, banding format and band tables as tables of cases.
#include "driver/render/geometry.h"
#include "tests/driver/driver_fixture.h"

namespace k7::test {
namespace {

using drv::Field;

// Resets a record for the model name, then sets paper, length, margin side and dither mode; by
// default the margin side is 1 and the dither mode 0.
drv::SelfDMode Record(std::int32_t paper, std::int32_t length, std::int32_t margin_side = 1,
                      std::int32_t dither_mode = 0) {
    drv::SelfDMode record;
    drv::UdcResetSelfDMode(record, nullptr, u"K-7Duo");
    record.Set(Field::PaperSize, paper);
    record.Set(Field::PaperLength, length);
    record.Set(Field::MarginSide, margin_side);
    record.Set(Field::DitherMode, dither_mode);
    return record;
}

TEST(Geometry, PaperFormats) {
    struct Case {
        std::int32_t paper, length, orientation, margin_side;
        render::PaperFormat expected;
    };
    // Orientation 2 swaps the two values of each pair relative to orientation 1, e.g. paper 269
    // gives 90 x 300 or 300 x 90; margin side 0 changes only the last value, 8 to 9 for paper 280.
    const Case cases[] = {
        {269, 300, 1, 1, {90, 300, 70, 260, 106, 354, 82, 307, 11, 23}},
        {269, 300, 2, 1, {300, 90, 260, 70, 354, 106, 307, 82, 23, 11}},
        {280, 300, 1, 1, {85, 300, 70, 260, 100, 354, 82, 307, 8, 23}},
        {280, 300, 2, 1, {300, 85, 260, 70, 354, 100, 307, 82, 23, 8}},
        {280, 300, 2, 0, {300, 85, 260, 70, 354, 100, 307, 82, 23, 9}},
        {282, 300, 2, 0, {300, 95, 260, 70, 354, 112, 307, 82, 23, 15}},
        {257, 80, 1, 1, {50, 80, 30, 40, 59, 94, 35, 47, 11, 23}},
        {268, 1500, 2, 1, {1500, 60, 1460, 50, 1771, 70, 1724, 59, 23, 5}},
        {270, 300, 1, 1, {120, 300, 70, 260, 141, 354, 82, 307, 29, 23}},
        {271, 300, 1, 1, {40, 300, 30, 260, 47, 354, 35, 307, 5, 23}},
    };
    for (const Case& c : cases) {
        render::PaperFormat format;
        // The margins start nonzero, so the check after the call shows it sets all four to 0.
        std::array<std::int32_t, 4> margins{1, 2, 3, 4};
        render::UdgSetPaperFormat(format, margins, Record(c.paper, c.length, c.margin_side), c.orientation);
        EXPECT_EQ(format, c.expected) << c.paper << " " << c.length << " " << c.orientation << " " << c.margin_side;
        EXPECT_EQ(margins, (std::array<std::int32_t, 4>{}));
    }
}

TEST(Geometry, BandingFormats) {
    struct Case {
        std::int32_t dither_mode, orientation, margin_side;
        std::array<std::int32_t, 5> expected;  // initial, largest, width align, height align, order
    };
    // Dither mode 0 allows only one band, modes 1 and 2 up to 128; the height is aligned to 8 only
    // for dither mode 0 in landscape; the order is 17 in portrait, 18 in landscape and 34 with
    // margin side 0 in landscape.
    const Case cases[] = {
        {0, 1, 1, {1, 1, 4, 1, 17}},   {0, 2, 1, {1, 1, 4, 8, 18}},   {0, 2, 0, {1, 1, 4, 8, 34}},
        {1, 1, 1, {1, 128, 4, 1, 17}}, {1, 2, 0, {1, 128, 4, 1, 34}}, {2, 2, 1, {1, 128, 4, 1, 18}},
    };
    for (const Case& c : cases) {
        render::BandingFormat b;
        render::UdgSetBandingFormat(b, Record(269, 300, c.margin_side, c.dither_mode), c.orientation);
        EXPECT_EQ((std::array{b.initial_bands, b.largest_bands, b.width_align, b.height_align, b.order}), c.expected)
            << c.dither_mode << " " << c.orientation << " " << c.margin_side;
        EXPECT_EQ(b.flags, 0);
    }
}

// Band counts clamp to the range 1 to 128, including with maximal sizes and with a last argument
// of 0.
TEST(Geometry, BandCountsStayWithinOneTo128) {
    EXPECT_EQ(render::RtgCalcBandingNumber(82, 307, 4, 1, 1, 0x01000000), 1);
    EXPECT_EQ(render::RtgCalcBandingNumber(1, 1, 4, 1, 0, 0x01000000), 1);
    EXPECT_EQ(render::RtgCalcBandingNumber(1724, 59, 4, 1, 1, 1000), 102);
    EXPECT_EQ(render::RtgCalcBandingNumber(1724, 59, 4, 1, 3, 1000), 128);
    EXPECT_EQ(render::RtgCalcBandingNumber(0x7FFFFFFF, 0x7FFFFFFF, 4, 1, 2, 1), 128);
    EXPECT_EQ(render::RtgCalcBandingNumber(100, 100, 4, 1, 4, 1), 1);
    EXPECT_EQ(render::RtgCalcBandingNumber(100, 100, 4, 1, 1, 0), 1);
    // The size is rounded up to a multiple of the alignment: 307 in one band becomes 320; 307 / 3
    // rounds up to 103, then to 104.
    EXPECT_EQ(render::CfgCalcBandSize(307, 1, 32), 320);
    EXPECT_EQ(render::CfgCalcBandSize(307, 3, 4), 104);
}

class BandTableTest : public DriverTest {
protected:
    // Band records after computing the bitmap for `bands` bands.
    std::vector<render::Band> Bands(const DevMode& mode, std::int32_t bands, std::int64_t* size = nullptr) {
        auto device = Open(mode);
        EXPECT_TRUE(device);
        render::DeviceState& d = State(*device);
        std::int64_t bytes = 0;
        std::int32_t stride = 0;
        // Computing the size also fills d.bands and d.band_count, which are read next.
        render::ComputePageBitmapSize(d, bands, &bytes, &stride);
        if (size) *size = bytes;
        // Only the first band_count records are valid and returned.
        return {d.bands.begin(), d.bands.begin() + d.band_count};
    }
    static std::array<std::int32_t, 8> Values(const render::Band& b) {
        return {b.x, b.y, b.width, b.height, b.use_width, b.use_height, b.stride, b.flags};
    }
};

TEST_F(BandTableTest, UnbandedPages) {
    std::int64_t size = 0;
    auto portrait = Bands(Default().Orientation(1), 1, &size);
    ASSERT_EQ(portrait.size(), 1u);
    // Portrait is 96 dots wide with a 12-byte stride; the size is stride * height = 12 * 307.
    EXPECT_EQ(Values(portrait[0]), (std::array<std::int32_t, 8>{0, 0, 96, 307, 96, 307, 12, 1}));
    EXPECT_EQ(size, 12 * 307);
    auto landscape = Bands(Default(), 1, &size);
    ASSERT_EQ(landscape.size(), 1u);
    // Landscape allocates 320 columns but uses 307; its height of 88 is the page height rounded up
    // to whole bytes.
    EXPECT_EQ(Values(landscape[0]), (std::array<std::int32_t, 8>{0, 0, 320, 88, 307, 88, 40, 1}));
    EXPECT_EQ(size, 40 * 88);
}

TEST_F(BandTableTest, BandsOfEightBitPages) {
    DevMode gray = Default().Private(Field::DitherMode, 1);
    auto portrait = Bands(DevMode(gray).Orientation(1), 3);
    ASSERT_EQ(portrait.size(), 3u);
    // On eight-bit pages the stride equals the width, one byte per dot; 307 rows split into bands
    // of 103, and the last uses 307 - 206 = 101.
    EXPECT_EQ(Values(portrait[0]), (std::array<std::int32_t, 8>{0, 0, 84, 103, 84, 103, 84, 1}));
    EXPECT_EQ(Values(portrait[1]), (std::array<std::int32_t, 8>{0, 103, 84, 103, 84, 103, 84, 1}));
    EXPECT_EQ(Values(portrait[2]), (std::array<std::int32_t, 8>{0, 206, 84, 103, 84, 101, 84, 1}));

    auto left_to_right = Bands(gray, 3);
    ASSERT_EQ(left_to_right.size(), 3u);
    // 307 columns split into bands of 104 (the band size above); the last uses 307 - 208 = 99.
    EXPECT_EQ(Values(left_to_right[0]), (std::array<std::int32_t, 8>{0, 0, 104, 82, 104, 82, 104, 1}));
    EXPECT_EQ(Values(left_to_right[2]), (std::array<std::int32_t, 8>{208, 0, 104, 82, 99, 82, 104, 1}));

    auto right_to_left = Bands(DevMode(gray).Private(Field::MarginSide, 0), 3);
    ASSERT_EQ(right_to_left.size(), 3u);
    // Margin side 0 reverses the order: the first band is the partial one at x 208.
    EXPECT_EQ(Values(right_to_left[0]), (std::array<std::int32_t, 8>{208, 0, 104, 82, 99, 82, 104, 1}));
    EXPECT_EQ(Values(right_to_left[2]), (std::array<std::int32_t, 8>{0, 0, 104, 82, 104, 82, 104, 1}));

    // More bands than rows leave no empty band behind.
    auto many = Bands(DevMode(gray).Orientation(1), 200);
    // 200 requested bands are clamped to 128.
    EXPECT_EQ(many.size(), 128u);
    EXPECT_GT(many.back().use_height, 0);
}

TEST_F(BandTableTest, OneBitLandscapeBitmapsHaveWholeByteColumns) {
    for (std::int16_t paper = 257; paper <= 283; ++paper) {
        auto device = Open(Default().Media(paper));
        ASSERT_TRUE(device);
        // Each paper from 257 to 283 gets a bitmap height that is a multiple of 8 and not less
        // than the page height.
        EXPECT_EQ(State(*device).bitmap_size.cy % 8, 0) << paper;
        EXPECT_GE(State(*device).bitmap_size.cy, State(*device).page.height) << paper;
    }
}

}  // namespace
}  // namespace k7::test
