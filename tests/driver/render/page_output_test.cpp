// The page data stream of whole pages through the driver's entry points, and the line
// building, rotation and byte order steps on their own.
#include "driver/common/page_stream_decoder.h"
#include "driver/common/printer_data.h"
#include "driver/render/page_output.h"
#include "tests/driver/driver_fixture.h"

#include <functional>

namespace k7::test {
namespace {

using drv::Field;

class PageOutputTest : public DriverTest {
protected:
    void MemorySpoolOutputReset() { output_ = ddi::MemorySpoolOutput(); }
};

// One page through the driver: the whole stream as the page's dots say, and the header,
// size and the bytes of chosen lines that show where the head prints them.
TEST_F(PageOutputTest, OnePageOfEachKind) {
    std::vector<std::pair<int, int>> long_row;
    for (int x = 0; x < 59; ++x) long_row.emplace_back(x, 0);
    struct Case {
        const char* what;
        int w, h;
        std::vector<std::pair<int, int>> black;
        std::function<DevMode(DevMode)> settings;
        ExpectedPage page;
        std::string header;  // empty: not checked
        std::size_t size;    // 0: not checked
        std::vector<std::pair<std::size_t, std::string>> lines;  // offset, bytes
        bool blank = false;  // nothing but zero bytes after the header
    };
    const Case cases[] = {
        {"portrait Label 9mm", 82, 307, {{0, 0}, {81, 306}, {40, 100}, {1, 1}},
         [](DevMode m) { return m.Orientation(1); },
         {'2', '1', 1, true, false, 82, 307, {{0, 0}, {81, 306}, {40, 100}, {1, 1}}}, "\x1b" "B210105680",
         11u + 355 * 16,
         // The first dot of the 82-dot line is dot 23: byte 2, which the head reads from bit 0.
         {{11 + 24 * 16, Hex("00 00 80 00")}}},
        {"tube lines start at dot 46", 35, 2, {{0, 0}, {34, 1}}, [](DevMode m) { return m.Orientation(1).Media(257); },
         {'0', '0', 1, true, false, 35, 307, {{0, 0}, {34, 1}}}, "", 0, {{11 + 24 * 16, Hex("00 00 00 00 00 40")}}},
        {"the 59-dot line of Label 6mm", 59, 1, long_row, [](DevMode m) { return m.Orientation(1).Media(268); },
         {'2', '0', 1, true, false, 59, 307, long_row}, "", 0,
         // Dots 34 to 92 print; the row's padding (93 to 97) stays blank.
         {{11 + 24 * 16, Hex("00 00 00 00 FC FF FF FF FF FF FF 1F 00 00 00 00")}}},
        {"an all-white page keeps its frame", 5, 5, {}, [](DevMode m) { return m.Orientation(1); },
         {'2', '1', 1, true, false, 82, 307, {}}, "", 0, {}, true},
        {"mirror reverses lines with dots", 82, 3, {{0, 0}, {10, 2}},
         [](DevMode m) { return m.Orientation(1).Private(Field::BytePosMode, 1); },
         {'2', '1', 1, true, true, 82, 307, {{0, 0}, {10, 2}}}, "", 0,
         {{11 + 24 * 16, Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00")},
          {11 + 25 * 16, std::string(16, '\0')}}},
        {"landscape Label 9mm", 307, 82, {{0, 81}, {0, 0}, {306, 40}, {7, 5}},
         [](DevMode m) { return m.Copies(10); },
         {'2', '1', 10, false, false, 307, 82, {{0, 81}, {0, 0}, {306, 40}, {7, 5}}}, "\x1b" "B211005760",
         11u + (312 + 48) * 16,
         // The bottom printable row comes after the six rows below the printable area: dot 29.
         {{11 + 24 * 16, Hex("00 00 00 20")}}},
        {"a landscape piece of 150 mm", 1724, 82, {{0, 0}, {1723, 81}, {900, 41}},
         [](DevMode m) { return m.Length(1500); },
         {'2', '1', 1, false, false, 1724, 82, {{0, 0}, {1723, 81}, {900, 41}}}, "\x1b" "B210128416",
         11u + (1728 + 48) * 16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySpoolOutputReset();
        auto image = Image(c.w, c.h, c.black);
        std::string bytes = Print(c.settings(Default()), {&image});
        EXPECT_TRUE(BytesEqual(c.page.Bytes(), bytes));
        if (!c.header.empty()) {
            EXPECT_EQ(bytes.substr(0, 11), c.header);
        }
        if (c.size) {
            EXPECT_EQ(bytes.size(), c.size);
        }
        for (const auto& [offset, expected] : c.lines) EXPECT_EQ(bytes.substr(offset, expected.size()), expected);
        if (c.blank) {
            EXPECT_EQ(bytes.find_first_not_of('\0', 11), std::string::npos);
        }
    }
}

TEST_F(PageOutputTest, PagesFollowEachOther) {
    auto first = Image(10, 10, {{1, 1}});
    auto second = Image(10, 10, {{2, 2}});
    std::string bytes = Print(Default().Orientation(1).Copies(3), {&first, &second});
    EXPECT_TRUE(BytesEqual(ExpectedPage{'2', '1', 3, true, false, 82, 307, {{1, 1}}}.Bytes() +
                               ExpectedPage{'2', '1', 3, true, false, 82, 307, {{2, 2}}}.Bytes(),
                           bytes));
}

TEST_F(PageOutputTest, SuppressedJobsWriteNothing) {
    // The print processor makes at most 2 copies; the job asks for 3.
    ASSERT_TRUE(printer_.SetData(drv::kPrintProcCapsValue, platform::kValueBinary,
                                 Hex("01000000 01000000 00000000 02000000")));
    auto image = Image(10, 10, {{1, 1}});
    EXPECT_EQ(Print(Default().Copies(3), {&image}), "");
    EXPECT_NE(Print(Default().Copies(2), {&image}), "");
}

TEST_F(PageOutputTest, SuppressedWhenThePrintProcessorCannotDoWhatTheSettingsAsk) {
    // Pages per sheet 1, 2, 4; booklet but no reverse order; 10 copies.
    ASSERT_TRUE(printer_.SetData(drv::kPrintProcCapsValue, platform::kValueBinary,
                                 Hex("01000000 0B000000 02000000 0A000000")));
    struct Case {
        const char* name;
        std::vector<std::pair<Field, std::int32_t>> stored;
        bool suppressed;
    };
    const Case cases[] = {
        {"defaults", {}, false},
        {"3 pages per sheet", {{Field::NupPages, 3}}, true},
        {"4 pages per sheet", {{Field::NupPages, 4}}, false},
        {"3 pages per sheet, not offered", {{Field::NupPages, 3}, {Field::NupSelect, 0}}, false},
        {"reverse order", {{Field::PageOrderSelect, 1}, {Field::ReversePageOrder, 1}}, true},
        {"reverse order, not checked", {{Field::ReversePageOrder, 1}}, false},
        {"booklet on a simplex printer", {{Field::PageOrderSelect, 1}, {Field::BookletPrint, 1}}, true},
        {"copies beyond the print processor", {{Field::Copies, 10}, {Field::CopySelect, 1}}, false},
    };
    for (const Case& c : cases) {
        drv::SelfDMode stored;
        drv::UdcResetSelfDMode(stored, nullptr, u"K-7Duo");
        stored.Set(Field::Signature, static_cast<std::int32_t>(drv::kSignature));
        for (auto [field, value] : c.stored) stored.Set(field, value);
        ASSERT_TRUE(store_.WriteDefaultDevMode(u"K-7Duo", std::string(stored.bytes.begin(), stored.bytes.begin() + 344)));
        ASSERT_TRUE(printer_.SetData(drv::kPrivateDevModeValue, platform::kValueBinary,
                                     std::string(stored.bytes.begin() + 344, stored.bytes.end())));
        auto image = Image(10, 10, {{1, 1}});
        output_ = ddi::MemorySpoolOutput();
        DevMode none;
        EXPECT_EQ(Print(none, {&image}).empty(), c.suppressed) << c.name;
    }
}

TEST_F(PageOutputTest, EightBitPagesPrintTheSameDots) {
    auto image = Image(307, 82, {{0, 81}, {5, 5}, {306, 0}, {200, 33}});
    std::string one_bit = Print(Default(), {&image});
    MemorySpoolOutputReset();
    std::string eight_bit = Print(Default().Private(Field::DitherMode, 1), {&image});
    EXPECT_TRUE(BytesEqual(one_bit, eight_bit));
}

TEST_F(PageOutputTest, BandsOfEightBitPagesCarryTheirOwnHeaders) {
    const std::vector<std::pair<int, int>> black = {{0, 81}, {5, 5}, {306, 0}, {200, 33}, {103, 10}, {104, 11}};
    auto image = Image(307, 82, black);
    for (std::int32_t margin_side : {1, 0}) {
        auto device = Open(Default().Private(Field::DitherMode, 1).Private(Field::MarginSide, margin_side));
        ASSERT_TRUE(device);
        device->DisableSurface();
        State(*device).banding.initial_bands = 3;
        ASSERT_TRUE(device->EnableSurface());
        ASSERT_TRUE(device->StartDoc(u"bands", 0));
        ASSERT_TRUE(device->PrintPage([&](ddi::PageCanvas& page) { return page.CopyBits(image, {0, 0}); }));
        ASSERT_TRUE(device->EndDoc());
        std::span<const std::uint8_t> stream(reinterpret_cast<const std::uint8_t*>(output_.Bytes().data()),
                                             output_.Bytes().size());
        drv::DecodedStream decoded = drv::DecodePageStream(stream);
        ASSERT_EQ(decoded.pages.size(), 3u);
        EXPECT_EQ(decoded.problem, "");
        // Bands 104 dots wide (the last 99), in page order or reversed; each holds its own dots.
        const int starts[3] = {0, 104, 208};
        const int widths[3] = {104, 104, 99};
        for (int k = 0; k < 3; ++k) {
            int band = margin_side == 1 ? k : 2 - k;
            ExpectedPage expected{'2', '1', 1, false, false, widths[band], 82, {}};
            for (auto [x, y] : black) {
                if (x >= starts[band] && x < starts[band] + widths[band]) expected.black.emplace_back(x - starts[band], y);
            }
            const drv::StreamPage& page = decoded.pages[static_cast<std::size_t>(k)];
            std::string actual(reinterpret_cast<const char*>(stream.data() + page.offset),
                               page.lines.data() + page.lines.size() - (stream.data() + page.offset));
            EXPECT_TRUE(BytesEqual(expected.Bytes(), actual)) << "margin side " << margin_side << " band " << band;
        }
        MemorySpoolOutputReset();
    }
}

TEST_F(PageOutputTest, EncodingStaysInsideWhateverBitmapItIsGiven) {
    // Bitmaps smaller than the page in every direction, one and eight bits per pixel.
    for (bool portrait : {true, false}) {
        for (std::int32_t format : {0, 1}) {
            auto device = Open(portrait ? Default().Orientation(1) : Default());
            ASSERT_TRUE(device);
            render::DeviceState& d = State(*device);
            std::array<std::uint8_t, 6> tiny{0x7F, 0xFF, 0x00, 0x00, 0xFF, 0xFF};
            render::BitmapRecord saved = d.page_bitmap;
            d.page_bitmap = {format, tiny.data(), 3, 3, 2, 3};
            output_ = ddi::MemorySpoolOutput();
            EXPECT_EQ(render::UdgSendPageMemory(d), 1);
            EXPECT_EQ(render::RtgWriteSpoolFlash(d), 1);
            d.page_bitmap = saved;
            // One bit (white is a set bit): row 0 prints pixel 0, row 1 all 16 pixels its two
            // bytes hold, row 2 nothing. Eight bits: grays below 128 print, two pixels a row.
            ExpectedPage expected{'2', '1', 1, portrait, false, portrait ? 82 : 307, portrait ? 307 : 82, {{0, 0}}};
            if (format == 0) {
                for (int x = 0; x < 16; ++x) expected.black.emplace_back(x, 1);
            } else {
                expected.black.insert(expected.black.end(), {{0, 1}, {1, 1}});
            }
            EXPECT_TRUE(BytesEqual(expected.Bytes(), output_.Bytes())) << portrait << " " << format;
        }
    }
}

TEST(LineBuilding, CentresShortLinesAndCutsLongOnes) {
    std::array<std::uint8_t, 16> line;
    const std::uint8_t one[] = {0x80};
    render::BuildLine(one, 1, line);
    EXPECT_EQ(line[7], 0x01);  // dot 63
    const std::uint8_t full[16] = {0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
    render::BuildLine(full, 128, line);
    EXPECT_EQ(line[0], 0xFF);
    EXPECT_EQ(line[15], 0x01);
    // 136 dots: the middle 128, from dot 4 on.
    std::uint8_t wide[17] = {0x0F, 0xF0};
    wide[16] = 0xFF;
    render::BuildLine(wide, 136, line);
    EXPECT_EQ(line[0], 0xFF);
    EXPECT_EQ(line[15], 0x0F);
    // A source shorter than its dot count reads as blank beyond its end.
    render::BuildLine(std::span<const std::uint8_t>(wide, 2), 2000, line);
    EXPECT_EQ(line, (std::array<std::uint8_t, 16>{}));
    render::BuildLine({}, 82, line);
    EXPECT_EQ(line, (std::array<std::uint8_t, 16>{}));
}

TEST(LineBuilding, ByteAndBitOrder) {
    std::array<std::uint8_t, 32> lines{};
    lines[0] = 0x80;
    lines[1] = 0x01;
    render::UdgCnvLineBytePos(lines.data(), 16, 2);
    EXPECT_EQ(lines[15], 0x80);
    EXPECT_EQ(lines[14], 0x01);
    EXPECT_EQ(render::UdgNullChk(std::span(lines).subspan(16)), 1);
    std::array<std::uint8_t, 4> bits{0x00, 0xFF, 0x01, 0xC4};
    render::UdgCnvLSBMSB(bits);
    EXPECT_EQ(bits, (std::array<std::uint8_t, 4>{0x00, 0xFF, 0x80, 0x23}));
}

TEST(Rotation, ReadsOnlyRowsThatExist) {
    // Two rows of a one-byte-wide image, rotated as if it had 16.
    const std::uint8_t rows[2] = {0x80, 0x01};
    render::DotImage image{rows, 1, 2};
    std::array<std::uint8_t, 16> out;
    out.fill(0xEE);
    render::RtgTrans01PageBitmap270(image, out, 0, 2);
    // Line 0 is pixel column 0 from the bottom row (15) up: row 0 is its last dot.
    EXPECT_EQ(out[0], 0x00);
    EXPECT_EQ(out[1], 0x01);
    EXPECT_EQ(out[14], 0x00);
    EXPECT_EQ(out[15], 0x02);
    render::RtgTrans01PageBitmap270(image, out, 5, 2);
    EXPECT_EQ(out, (std::array<std::uint8_t, 16>{}));
}

}  // namespace
}  // namespace k7::test
