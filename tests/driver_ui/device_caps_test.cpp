// Device capabilities: every index against its answer, the lists written into outputs with
// their slot widths, the ready papers, and the spooler's bounded paper-name query.
#include "tests/driver_ui/ui_fixture.h"

#include "driver/ui/device_caps.h"
#include "platform/utf16.h"

#include <vector>

namespace k7::test {
namespace {

class DeviceCapsTest : public UiTest {
protected:
    std::int32_t Ask(std::uint16_t index, const DevMode* mode = nullptr) {
        return DrvDeviceCapabilities(&printer_, u"K-7Duo", index, nullptr, 0, mode ? mode->Data() : nullptr,
                                     mode ? drv::kDevModeSize : 0);
    }
    // The output of a list capability, sized by the answer.
    std::vector<std::uint8_t> Output(std::uint16_t index, std::size_t entry_bytes, const DevMode* mode = nullptr) {
        std::int32_t count = Ask(index, mode);
        EXPECT_GT(count, 0);
        std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(count, 0)) * entry_bytes, 0xEE);
        EXPECT_EQ(DrvDeviceCapabilities(&printer_, u"K-7Duo", index, out.data(), out.size(),
                                        mode ? mode->Data() : nullptr, mode ? drv::kDevModeSize : 0),
                  count);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<std::uint8_t>& out, std::size_t chars) {
        std::vector<std::string> names;
        for (std::size_t at = 0; at < out.size(); at += 2 * chars) {
            std::u16string name;
            for (std::size_t i = 0; i < chars; ++i) {
                auto c = static_cast<char16_t>(ddi::LoadU16(out.data() + at + 2 * i));
                if (c == 0) {
                    // The rest of the slot is zero.
                    for (std::size_t j = i; j < chars; ++j) EXPECT_EQ(ddi::LoadU16(out.data() + at + 2 * j), 0);
                    break;
                }
                name.push_back(c);
            }
            names.push_back(platform::Utf16ToUtf8(name));
        }
        return names;
    }
    static std::vector<std::int32_t> Values32(const std::vector<std::uint8_t>& out) {
        std::vector<std::int32_t> values;
        for (std::size_t at = 0; at + 4 <= out.size(); at += 4)
            values.push_back(static_cast<std::int32_t>(ddi::LoadU32(out.data() + at)));
        return values;
    }
};

TEST_F(DeviceCapsTest, EveryIndexOfAFreshPrinter) {
    const std::int32_t expected[] = {
        -1,        // 0: not a capability
        0x0200A74F,  // fields
        27, 27,    // papers, paper sizes
        (80 << 16) | 40, (1500 << 16) | 120,  // extents
        2, 0, 220, 124, 0x0401, 0x0301,  // bins, duplex, size, extra, version, driver
        2, 1, -1, 1, 27,  // bin names, resolutions, file dependencies, TrueType, paper names
        270, 10, -1, 1, -1, 1,  // orientation, copies, bin adjust, EMF, data type, collate
        -1, -1, -1, -1, -1, -1,  // manufacturer, model, personality, print rate and unit, memory
        1, 0, -1, 0, -1,  // media ready, staple, pages per minute, colour, pages per sheet
        3, 3,  // media type names, media types
        -1,  // 36
    };
    for (std::uint16_t index = 0; index < std::size(expected); ++index)
        EXPECT_EQ(Ask(index), expected[index]) << "index " << index;
    EXPECT_EQ(Ask(0xFFFF), -1);
}

TEST_F(DeviceCapsTest, ListsInTheirSlots) {
    std::vector<std::int32_t> papers;
    auto codes = Output(ui::kCapPapers, 2);
    for (std::size_t at = 0; at < codes.size(); at += 2) papers.push_back(ddi::LoadU16(codes.data() + at));
    ASSERT_EQ(papers.size(), 27u);
    for (int i = 0; i < 27; ++i) EXPECT_EQ(papers[static_cast<std::size_t>(i)], 257 + i);

    auto names = Names(Output(ui::kCapPaperNames, 2 * ui::kPaperNameChars), ui::kPaperNameChars);
    ASSERT_EQ(names.size(), 27u);
    EXPECT_EQ(names.front(), "Tube 2.5mm");
    EXPECT_EQ(names[12], "Label 9mm");
    EXPECT_EQ(names.back(), "Terminal I.D.10.0mm");

    EXPECT_EQ(Names(Output(ui::kCapBinNames, 2 * ui::kBinNameChars), ui::kBinNameChars),
              (std::vector<std::string>{"Cassette", "ManualFeed"}));
    auto bins = Output(ui::kCapBins, 2);
    EXPECT_EQ(ddi::LoadU16(bins.data()), 14);
    EXPECT_EQ(ddi::LoadU16(bins.data() + 2), 4);
    EXPECT_EQ(Names(Output(ui::kCapMediaTypeNames, 2 * ui::kMediaTypeNameChars), ui::kMediaTypeNameChars),
              (std::vector<std::string>{"Plain paper", "Transparency", "Glossy paper"}));
    EXPECT_EQ(Values32(Output(ui::kCapMediaTypes, 4)), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(Values32(Output(ui::kCapResolutions, 8)), (std::vector<std::int32_t>{300, 300}));

    for (auto [index, pair] : {std::pair{ui::kCapMinExtent, std::vector<std::int32_t>{40, 80}},
                               std::pair{ui::kCapMaxExtent, std::vector<std::int32_t>{120, 1500}}}) {
        std::vector<std::uint8_t> out(8);
        EXPECT_GT(DrvDeviceCapabilities(&printer_, u"K-7Duo", index, out.data(), out.size(), nullptr, 0), 0);
        EXPECT_EQ(Values32(out), pair);
    }
}

// Every paper is reported with its width and as long as the piece length of the caller's
// device mode.
TEST_F(DeviceCapsTest, PaperSizesFollowTheCallersLength) {
    // Widths in 0.1 mm: six tubes, five shrink tubes, labels 6, 9 and 12 mm, the 4 mm strip,
    // six clear tubes, wrap around, five terminal I.D. sizes.
    const std::int32_t widths[27] = {50, 50, 50, 50, 50, 50, 50, 50, 50, 50,  50, 60, 90, 120,
                                     40, 50, 50, 50, 50, 50, 50, 110, 80, 85, 90, 95, 100};
    for (std::int16_t length : {300, 1200}) {
        DevMode mode = Default();
        mode.Length(length);
        auto sizes = Values32(Output(ui::kCapPaperSizes, 8, &mode));
        ASSERT_EQ(sizes.size(), 54u);
        for (std::size_t i = 0; i < 27; ++i) {
            EXPECT_EQ(sizes[2 * i], widths[i]) << i;
            EXPECT_EQ(sizes[2 * i + 1], length);
        }
    }
}

TEST_F(DeviceCapsTest, ForeignDeviceModesGiveTheStoredSettings) {
    StoreWith({{drv::Field::PaperLength, 500}, {drv::Field::CollateSelect, 0}, {drv::Field::MarginSide, 0}});
    DevMode foreign = Default();
    foreign.Length(1200).Private(drv::Field::Signature, 0);
    EXPECT_EQ(Values32(Output(ui::kCapPaperSizes, 8, &foreign))[1], 500);
    EXPECT_EQ(Ask(ui::kCapCollate, &foreign), 0);
    EXPECT_EQ(Ask(ui::kCapOrientation), 90);
    DevMode margin = Default();
    margin.Private(drv::Field::MarginSide, 1);
    EXPECT_EQ(Ask(ui::kCapOrientation, &margin), 270);
}

// The ready papers count each paper once, and stored indices outside the paper list are
// repaired before they are used.
TEST_F(DeviceCapsTest, ReadyPapers) {
    struct Case {
        std::int32_t first, second;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {0, 0, {"Tube 2.5mm"}},
        {3, 3, {"Tube 5.0mm"}},
        {3, 12, {"Tube 5.0mm", "Label 9mm"}},
        {26, 25, {"Terminal I.D.10.0mm", "Terminal I.D. 9.5mm"}},
        {27, 12, {"Tube 2.5mm", "Label 9mm"}},
        {-1, 0x7FFFFFFF, {"Tube 2.5mm"}},
    };
    for (const Case& c : cases) {
        StoreWith({{drv::Field::ReadyPaper1, c.first}, {drv::Field::ReadyPaper2, c.second}});
        EXPECT_EQ(Names(Output(ui::kCapMediaReady, 2 * ui::kReadyPaperNameChars), ui::kReadyPaperNameChars), c.names)
            << c.first << ", " << c.second;
    }
}

TEST_F(DeviceCapsTest, AnOutputTooSmallGetsNothing) {
    std::vector<std::uint8_t> out(2 * 26, 0xEE);
    ddi::SetLastError(0);
    EXPECT_EQ(DrvDeviceCapabilities(&printer_, u"K-7Duo", ui::kCapPapers, out.data(), out.size(), nullptr, 0), -1);
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInsufficientBuffer);
    EXPECT_EQ(out, std::vector<std::uint8_t>(2 * 26, 0xEE));
    std::vector<std::uint8_t> pair(7);
    EXPECT_EQ(DrvDeviceCapabilities(&printer_, u"K-7Duo", ui::kCapMinExtent, pair.data(), pair.size(), nullptr, 0), -1);
}

TEST_F(DeviceCapsTest, SpoolerPaperNamesInWholeSlots) {
    struct Case {
        std::uint16_t index;
        std::uint32_t chars;  // 0: no buffer
        std::int32_t answer;
    };
    const Case cases[] = {
        {ui::kCapPaperNames, 0, 27},    {ui::kCapPaperNames, 63, -1},      {ui::kCapPaperNames, 64, 1},
        {ui::kCapPaperNames, 100, 1},   {ui::kCapPaperNames, 27 * 64, 27}, {ui::kCapPaperNames, 30 * 64, 27},
        {ui::kCapMediaReady, 0, 1},     {ui::kCapMediaReady, 64, 1},       {ui::kCapMediaReady, 63, -1},
        {ui::kCapPapers, 64, -1},       {ui::kCapBinNames, 0, -1},
    };
    for (const Case& c : cases) {
        std::vector<char16_t> buffer(std::max<std::uint32_t>(c.chars, 1), u'#');
        EXPECT_EQ(DrvSplDeviceCaps(&printer_, u"K-7Duo", c.index, c.chars ? buffer.data() : nullptr, c.chars, nullptr, 0),
                  c.answer)
            << c.index << " with " << c.chars;
        if (c.index == ui::kCapPaperNames && c.chars == 100) {
            EXPECT_EQ(std::u16string(buffer.data()), u"Tube 2.5mm");
            EXPECT_EQ(buffer[63], 0);
            EXPECT_EQ(buffer[64], u'#');  // only whole slots are written
        }
    }
}

}  // namespace
}  // namespace k7::test
