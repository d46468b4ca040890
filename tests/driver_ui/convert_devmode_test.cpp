// DrvConvertDevMode: sizes and modes, foreign device modes, and the merge of a device mode
// made for another printer name on the 6.x system.
#include "tests/driver_ui/ui_fixture.h"

#include <array>
#include <vector>

namespace k7::test {
namespace {

using ConvertDevModeTest = UiTest;

// One call per case: the conversion mode, the size passed in, whether an output buffer is given,
// the expected return value, the size expected afterwards, and the expected last error.
struct SizeCase {
    std::uint32_t mode;
    std::int32_t size;
    bool with_output;
    int result;
    std::int32_t size_after;
    std::uint32_t error;  // 0: not checked
};

TEST_F(ConvertDevModeTest, SizesAndModes) {
    // 344 is the full device mode. For kConvertDevMode, a 343-byte buffer fails and leaves the
    // size at 343, a larger buffer succeeds and sets the size to 344, and no buffer is an invalid
    // parameter. For kConvertDriverDefault, a failure reports the needed 344 back even when no
    // buffer is given. kConvertDevMode351 and mode 3 are refused.
    const SizeCase cases[] = {
        {kConvertDevMode, 343, true, 0, 343, ddi::kErrorInsufficientBuffer},
        {kConvertDevMode, 344, true, 1, 344, 0},
        {kConvertDevMode, 500, true, 1, 344, 0},
        {kConvertDevMode, 344, false, 0, 344, ddi::kErrorInvalidParameter},
        {kConvertDriverDefault, 343, true, 0, 344, ddi::kErrorInsufficientBuffer},
        {kConvertDriverDefault, 500, false, 0, 344, ddi::kErrorInsufficientBuffer},
        {kConvertDriverDefault, 344, true, 1, 344, 0},
        {kConvertDevMode351, 344, true, 0, 344, ddi::kErrorInvalidParameter},
        {3, 344, true, 0, 344, ddi::kErrorInvalidParameter},
    };
    const DevMode input = Default();
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " size " << c.size);
        std::array<std::uint8_t, 500> output{};
        std::int32_t size = c.size;
        // The last error is cleared first so that a value left by an earlier case is not taken for
        // this call's error.
        ddi::SetLastError(0);
        EXPECT_EQ(DrvConvertDevMode(u"K-7Duo", input.Data(), drv::kDevModeSize, c.with_output ? output.data() : nullptr,
                                    &size, c.mode),
                  c.result);
        EXPECT_EQ(size, c.size_after);
        if (c.error) {
            EXPECT_EQ(ddi::GetLastError(), c.error);
        }
        // On success, the first 344 bytes written must equal the default input byte for byte.
        if (c.result) {
            EXPECT_TRUE(BytesEqual(std::string(input.Span().begin(), input.Span().end()),
                                   std::string(output.begin(), output.begin() + 344)));
        }
    }
}

TEST_F(ConvertDevModeTest, MissingArgumentsAndUnopenablePrinters) {
    std::array<std::uint8_t, 344> output{};
    const DevMode input = Default();
    std::int32_t size = 344;
    // A missing input, a missing size pointer, or both make the call return 0.
    EXPECT_EQ(DrvConvertDevMode(u"K-7Duo", nullptr, 0, output.data(), &size, kConvertDevMode), 0);
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter);
    EXPECT_EQ(DrvConvertDevMode(u"K-7Duo", input.Data(), 344, output.data(), nullptr, kConvertDevMode), 0);
    EXPECT_EQ(DrvConvertDevMode(u"K-7Duo", nullptr, 0, output.data(), nullptr, kConvertDriverDefault), 0);
    for (std::uint32_t mode : {kConvertDevMode, kConvertDriverDefault}) {
        ddi::SetLastError(0);
        size = 344;
        // An empty printer name is an invalid parameter in both modes.
        EXPECT_EQ(DrvConvertDevMode(u"", input.Data(), 344, output.data(), &size, mode), 0) << mode;
        EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter) << mode;
    }
}

TEST_F(ConvertDevModeTest, MergesTheInputIntoTheStoredSettings) {
    StoreWith({{drv::Field::PaperSize, 270}, {drv::Field::Copies, 3}});
    DevMode input = Default();
    // The stored paper size 270 already shows in the default device mode, so the merge below must
    // keep it while taking copies and length from the input.
    EXPECT_EQ(input.record.Get(drv::Field::PaperSize), 270);
    input.Copies(7).Length(1200);
    std::array<std::uint8_t, 344> output{};
    std::int32_t size = 344;
    ASSERT_EQ(DrvConvertDevMode(u"K-7Duo", input.Data(), 344, output.data(), &size, kConvertDevMode), 1);
    dm::View result(output);
    // Copies are checked both in the private part, at the field's own offset, and in the public
    // copies field; both must be 7.
    EXPECT_EQ(result.I32(static_cast<std::size_t>(drv::Field::Copies)), 7);
    EXPECT_EQ(result.I16(dm::kCopies), 7);
    EXPECT_EQ(result.I32(static_cast<std::size_t>(drv::Field::PaperLength)), 1200);
    EXPECT_EQ(result.I16(dm::kPaperSize), 270);
}

// A device mode that is not this driver's, or is shorter than it claims, is not merged.
TEST_F(ConvertDevModeTest, ForeignDeviceModesGiveTheStoredSettings) {
    StoreWith({{drv::Field::Copies, 3}, {drv::Field::PaperLength, 500}});
    const drv::SelfDMode stored = Stored();
    DevMode wrong_extra = Default();
    // Three inputs each differ from the default in one way: a driver extra of 112 instead of the
    // default's, a wrong signature, or one byte too few. Each must give back exactly the stored
    // record's first 344 bytes.
    wrong_extra.Copies(7).record.SetU16(dm::kDriverExtra, 112);
    DevMode wrong_signature = Default();
    wrong_signature.Copies(7).Private(drv::Field::Signature, 0x12345678);
    DevMode short_one = Default();
    short_one.Copies(7);
    struct Input {
        const char* what;
        const DevMode& mode;
        std::size_t size;
    };
    for (const Input& in : {Input{"driver extra 112", wrong_extra, 344}, Input{"signature", wrong_signature, 344},
                            Input{"343 bytes", short_one, 343}}) {
        std::array<std::uint8_t, 344> output{};
        std::int32_t size = 344;
        ASSERT_EQ(DrvConvertDevMode(u"K-7Duo", in.mode.Data(), in.size, output.data(), &size, kConvertDevMode), 1)
            << in.what;
        EXPECT_TRUE(BytesEqual(std::string(stored.bytes.begin(), stored.bytes.begin() + 344),
                               std::string(output.begin(), output.end())))
            << in.what;
    }
}

// Sizes in a device mode that its bytes do not back are never read past, and nothing of such
// a mode is merged: the caller gets the stored settings (in the older layout it claims).
TEST_F(ConvertDevModeTest, DeviceModesWhoseSizesLie) {
    StoreWith({{drv::Field::Copies, 3}});
    struct Lie {
        const char* what;
        std::size_t real_size;
        std::uint16_t public_size, extra;
    };
    // The lies are sizes far beyond the data, a full size claimed over 300 real bytes, an older
    // layout cut at 100 bytes, and data that ends before its own size fields.
    for (const Lie& lie : {Lie{"claims 64 KiB twice", 344, 0xFFFF, 0xFFFF}, Lie{"claims the full size", 300, 220, 124},
                           Lie{"older layout, cut short", 100, 200, 156}, Lie{"cut before its sizes", 20, 220, 124}}) {
        SCOPED_TRACE(lie.what);
        DevMode mode = Default();
        mode.Copies(7).record.SetU16(dm::kSize, lie.public_size);
        mode.record.SetU16(dm::kDriverExtra, lie.extra);
        // Exactly the real size on the heap, so that reading past it is caught.
        const std::vector<std::uint8_t> input(mode.Data(), mode.Data() + lie.real_size);
        std::array<std::uint8_t, 344> output{};
        std::int32_t size = 344;
        ASSERT_EQ(DrvConvertDevMode(u"K-7Duo", input.data(), input.size(), output.data(), &size, kConvertDevMode), 1);
        EXPECT_EQ(size, 344);
        // Copies of 3, the stored value instead of the input's 7, show that nothing of the input
        // was merged.
        EXPECT_EQ(dm::View(output).I16(dm::kCopies), 3);
    }
}

// On the 6.x system a device mode of this driver made for another printer name is merged.
TEST_F(ConvertDevModeTest, AnotherPrintersDeviceModeIsMergedOnlyFromVersion6) {
    DevMode other = Default();
    // The device mode is this driver's but carries the device name "Other", with 5 copies.
    other.Copies(5).record.SetText(dm::kDeviceName, u"Other");
    // With systems 6.0 and 7.0 the 5 copies are merged in; with 5.1 the result keeps 1 copy, so
    // the other name's mode is not merged there.
    for (auto [version, copies] : {std::pair{"6.0", 5}, std::pair{"5.1", 1}, std::pair{"7.0", 5}}) {
        RunAs(version);
        std::array<std::uint8_t, 344> output{};
        std::int32_t size = 344;
        ASSERT_EQ(DrvConvertDevMode(u"K-7Duo", other.Data(), 344, output.data(), &size, kConvertDevMode), 1);
        EXPECT_EQ(dm::View(output).I16(dm::kCopies), copies) << version;
    }
}

}  // namespace
}  // namespace k7::test
