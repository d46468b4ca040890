// Gray values of colours, the gray patterns of every dither type, the dither table, and the
// patterns a device keeps in system memory.
#include "driver/render/gray_pattern.h"
#include "driver/render/dither_table.h"
#include "tests/driver/dots.h"
#include "tests/driver/driver_fixture.h"

namespace k7::test {
namespace {

using drv::Field;

// The pattern of a gray as dots: a clear bit prints.
Dots PatternDots(std::span<const std::uint8_t, render::kGrayPatternSize> pattern) {
    Dots d{16, 16, {}};
    for (int r = 0; r < 16; ++r) {
        std::string row;
        for (int c = 0; c < 16; ++c) row.push_back((pattern[2 * r + c / 8] >> (7 - c % 8)) & 1 ? '.' : '#');
        d.rows.push_back(row);
    }
    return d;
}

TEST(GrayPattern, GrayValuesOfColours) {
    const std::pair<std::uint32_t, int> cases[] = {
        {0x00FFFFFF, 255}, {0x000000FF, 79},  {0x00FF0000, 31}, {0x0000FF00, 143},
        {0x00000000, 0},   {0x00808080, 128}, {0xFF000000, 0},  // only the colour's three bytes count
    };
    for (auto [colour, gray] : cases) EXPECT_EQ(render::GrayOf(colour), gray) << std::hex << colour;
}

TEST(GrayPattern, EveryDitherRowAndTheBuiltInMatrix) {
    // Bands of 16 rows in the fixture: rows 0 to 3 of the table (pattern A), then the built-in
    // matrix of the gray device modes; a 16-dot column for each gray.
    const int grays[] = {0, 8, 31, 64, 79, 100, 127, 128, 143, 180, 200, 230, 254, 255};
    const Dots expected = PbmFixture("gray_patterns.pbm");
    ASSERT_EQ(expected.width, 16 * 14);
    struct Source {
        std::span<const std::uint8_t> data;
        std::int32_t type;
    };
    const Source sources[] = {
        {render::g_DitherList[0].pattern_a, render::g_DitherList[0].type_a},
        {render::g_DitherList[1].pattern_a, render::g_DitherList[1].type_a},
        {render::g_DitherList[2].pattern_a, render::g_DitherList[2].type_a},
        {render::g_DitherList[3].pattern_a, render::g_DitherList[3].type_a},
        {render::kBuiltInGrayMatrix, render::kBuiltInGrayType},
    };
    for (std::size_t band = 0; band < std::size(sources); ++band) {
        for (std::size_t i = 0; i < std::size(grays); ++i) {
            std::array<std::uint8_t, render::kGrayPatternSize> pattern;
            render::CfgMakePhysPat(pattern, static_cast<std::uint8_t>(grays[i]), sources[band].data,
                                   sources[band].type);
            EXPECT_TRUE(DotsEqual(expected.Crop(16 * static_cast<int>(i), 16 * static_cast<int>(band), 16, 16),
                                  PatternDots(pattern)))
                << "row " << band << " gray " << grays[i];
        }
    }
}

TEST(GrayPattern, ThresholdSplitsAt128) {
    for (int gray = 0; gray < 256; ++gray) {
        std::array<std::uint8_t, render::kGrayPatternSize> pattern;
        render::CfgMakePhysPat(pattern, static_cast<std::uint8_t>(gray), render::g_DitherList[0].pattern_a, 1);
        const std::uint8_t want = gray < 0x80 ? 0x00 : 0xFF;
        EXPECT_TRUE(std::all_of(pattern.begin(), pattern.end(), [&](std::uint8_t b) { return b == want; })) << gray;
    }
}

TEST(GrayPattern, SixteenBySixteenMatricesAndUnknownTypes) {
    // Type 4: each pixel its own threshold; here column c of row r has 16 r + c.
    std::array<std::uint8_t, 256> matrix;
    for (int i = 0; i < 256; ++i) matrix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::array<std::uint8_t, render::kGrayPatternSize> pattern;
    render::CfgMakePhysPat(pattern, 20, matrix, 4);
    // Gray 20 lies below the thresholds 21 and up: row 1 keeps columns 0 to 4 white.
    EXPECT_EQ(pattern[0], 0xFF);
    EXPECT_EQ(pattern[1], 0xFF);
    EXPECT_EQ(pattern[2], 0xF8);
    EXPECT_EQ(pattern[3], 0x00);
    EXPECT_EQ(pattern[4], 0x00);
    for (std::int32_t type : {5, 6, 7, 8, 9}) {
        render::CfgMakePhysPat(pattern, 200, matrix, type);
        EXPECT_TRUE(std::all_of(pattern.begin(), pattern.end(), [](std::uint8_t b) { return b == 0; })) << type;
    }
    // Type 10 reads a pattern list like type 2.
    std::array<std::uint8_t, render::kGrayPatternSize> type2;
    render::CfgMakePhysPat(pattern, 77, render::g_DitherList[3].pattern_a, 10);
    render::CfgMakePhysPat(type2, 77, render::g_DitherList[3].pattern_a, 2);
    EXPECT_EQ(pattern, type2);
}

TEST(GrayPattern, DitherTable) {
    const int codes[] = {317, 318, 319, 320};
    const int strings[] = {64041, 64042, 64043, 64044};
    const int types[] = {1, 3, 3, 2};
    for (int row = 0; row < 4; ++row) {
        const render::DitherRow& r = render::g_DitherList[row];
        EXPECT_EQ(r.code, codes[row]);
        EXPECT_EQ(r.string_id, strings[row]);
        EXPECT_EQ(r.type_a, types[row]);
        EXPECT_EQ(r.type_b, types[row]);
        EXPECT_EQ(static_cast<std::int32_t>(r.pattern_a.size()), render::RtgGetDitherSize(r.type_a));
    }
    // Rows 1 and 2 carry two different matrices; B is the second one.
    EXPECT_EQ(render::g_DitherList[1].pattern_b[0], 105);
    EXPECT_EQ(render::g_DitherList[2].pattern_b[63], 24);
    for (auto [type, size] : {std::pair{1, 1}, {2, 256}, {3, 64}, {4, 256}, {5, 0}, {10, 0}, {0, 0}})
        EXPECT_EQ(render::RtgGetDitherSize(type), size) << type;
}

class DevicePatternTest : public DriverTest {};

TEST_F(DevicePatternTest, SlotsSevenAndEightHoldEveryGrayOfPatternA) {
    for (std::int32_t row = 0; row < 4; ++row) {
        auto device = Open(Default().Private(Field::GraphicsDither, row).Private(Field::BitmapDither, 3 - row));
        ASSERT_TRUE(device);
        render::DeviceState& d = State(*device);
        const std::uint8_t* seven = render::CfgGetSysBufferPtr(d, 7);
        const std::uint8_t* eight = render::CfgGetSysBufferPtr(d, 8);
        for (int gray = 0; gray < 256; ++gray) {
            std::array<std::uint8_t, render::kGrayPatternSize> expected;
            render::CfgMakePhysPat(expected, static_cast<std::uint8_t>(gray), render::g_DitherList[row].pattern_a,
                                   render::g_DitherList[row].type_a);
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), seven + 32 * gray)) << row << " " << gray;
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), eight + 32 * gray)) << row << " " << gray;
        }
    }
}

// The device's dither cell, as the raster filter reads it, is the gray's pattern A laid over
// the 32 x 16 cell: palette index 1 (white) where the pattern has a white dot.
TEST_F(DevicePatternTest, TheDeviceGivesEachGraysCell) {
    for (std::int32_t row = 1; row < 4; ++row) {
        auto device = Open(Default().Private(Field::GraphicsDither, row));
        ASSERT_TRUE(device);
        ASSERT_EQ(device->Dev().dither_cx, 32);
        ASSERT_EQ(device->Dev().dither_cy, 16);
        for (int gray : {0, 31, 100, 128, 200, 255}) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", gray " << gray);
            const auto cell = device->DitherCell(static_cast<std::uint32_t>(gray) * 0x010101u);
            ASSERT_TRUE(cell);
            std::array<std::uint8_t, render::kGrayPatternSize> pattern;
            render::CfgMakePhysPat(pattern, static_cast<std::uint8_t>(gray), render::g_DitherList[row].pattern_a,
                                   render::g_DitherList[row].type_a);
            std::vector<std::uint32_t> expected;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 32; ++x) expected.push_back((pattern[2 * y + (x % 16) / 8] >> (7 - x % 8)) & 1);
            EXPECT_EQ(*cell, expected);
        }
    }
}

}  // namespace
}  // namespace k7::test
