// Driver entry, device state and surfaces: enabling, errors, the device's records, palettes,
// surfaces, memory and banding.
#include "driver/ddi/engine/engine.h"
#include "tests/driver/driver_fixture.h"

namespace k7::test {
namespace {

using drv::Field;

// DrvEnableDriver refuses an engine version below 0x20000, and also a record one byte shorter than
// its own, returning 0 with kErrorInvalidLevel in both cases. SetLastError(0) before each call
// makes sure the error checked came from that call. At 0x20000 with the full size it reports
// driver version 0x30000 and fills 36 entries. Each entry sits at the slot of its own index and
// none is null, so a caller can look up a hook by index directly.
TEST(DriverEntry, EnableChecksTheEngineAndTheRecord) {
    ddi::DriverEnableData data;
    ddi::SetLastError(0);
    EXPECT_EQ(DrvEnableDriver(0x1FFFF, sizeof data, &data), 0);
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidLevel);
    ddi::SetLastError(0);
    EXPECT_EQ(DrvEnableDriver(0x20000, sizeof data - 1, &data), 0);
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidLevel);
    ASSERT_EQ(DrvEnableDriver(0x20000, sizeof data, &data), 1);
    EXPECT_EQ(data.driver_version, 0x30000u);
    ASSERT_EQ(data.count, 36u);
    for (std::uint32_t i = 0; i < data.count; ++i) {
        EXPECT_EQ(static_cast<std::uint32_t>(data.functions[i].index), i);
        EXPECT_NE(data.functions[i].function, nullptr);
    }
}

// Query 1 needs a 4-byte buffer. With 3 bytes it fails and reports the 4 it needs with
// kErrorInsufficientBuffer. Query 2 is refused as an invalid parameter even though the buffer is
// large enough. Query 1 with 4 bytes succeeds and writes 1 into the first byte.
TEST(DriverEntry, QueryDriverInfo) {
    std::uint8_t buffer[4] = {};
    std::uint32_t needed = 0;
    EXPECT_EQ(DrvQueryDriverInfo(1, buffer, 3, &needed), 0);
    EXPECT_EQ(needed, 4u);
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInsufficientBuffer);
    EXPECT_EQ(DrvQueryDriverInfo(2, buffer, 4, &needed), 0);
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter);
    EXPECT_EQ(DrvQueryDriverInfo(1, buffer, 4, &needed), 1);
    EXPECT_EQ(buffer[0], 1);
}

// Each test opens its own device from DriverTest's temporary printer store, driver table and
// memory spool.
class DeviceTest : public DriverTest {};

// The default device mode, as Default builds it through the interface driver's conversion, gives a
// one-bit, two-colour device with black at palette index 0 and white at index 1.
TEST_F(DeviceTest, DefaultRecordsDescribeTheDevice) {
    auto device = Open(Default());
    ASSERT_TRUE(device);
    const ddi::GdiInfo& g = device->Gdi();
    EXPECT_EQ(g.version, 0x400u);
    EXPECT_EQ(g.technology, 2u);
    EXPECT_EQ(g.horz_size_mm, 26u);
    EXPECT_EQ(g.vert_size_mm, 7u);
    EXPECT_EQ(g.horz_res, 307u);
    EXPECT_EQ(g.vert_res, 82u);
    EXPECT_EQ(g.bits_per_pixel, 1u);
    EXPECT_EQ(g.planes, 1u);
    EXPECT_EQ(g.num_colours, 2u);
    EXPECT_EQ(g.palette_registers, 2u);
    EXPECT_EQ(g.log_pixels_x, 300u);
    EXPECT_EQ(g.aspect_xy, 424u);
    EXPECT_EQ(g.style_denominator, 6);
    EXPECT_EQ(g.phys_offset, (ddi::Point{23, 11}));
    EXPECT_EQ(g.phys_size, (ddi::Size{354, 106}));
    EXPECT_EQ(g.colour_info[0], 6810);
    EXPECT_EQ(g.colour_info[11], 65534);
    EXPECT_EQ(g.colour_info[29], 248);
    EXPECT_EQ(g.halftone_pattern_size, 7u);
    EXPECT_EQ(g.halftone_output_format, 0u);
    EXPECT_EQ(g.halftone_flags, 2u);

    const ddi::DevInfo& i = device->Dev();
    EXPECT_EQ(i.graphics_caps, 0x10A0853Du);
    EXPECT_EQ(i.dither_format, 1u);
    EXPECT_EQ(i.dither_cx, 32);
    EXPECT_EQ(i.dither_cy, 16);
    EXPECT_EQ(i.font_count, 0u);
    EXPECT_EQ(ddi::PaletteColours(i.palette), (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));

    // The surface the engine draws on is 320 x 88 dots, larger than the 307 x 82 that horz_res and
    // vert_res report, and one bitmap holds the whole page, so it is not banded.
    ddi::SurfaceObject* surface = device->Surface();
    EXPECT_EQ(surface->type, ddi::SurfaceType::kDevice);
    EXPECT_EQ(surface->size, (ddi::Size{320, 88}));
    EXPECT_EQ(surface->hooks, 0x3A5FFu);
    EXPECT_FALSE(surface->banding);
}

// Setting DitherOption 0 and HalftoneSelect 2 clears some bits of the default graphics caps. The
// expected value is built from the default-style mask with bit 0x200000 removed.
TEST_F(DeviceTest, CapabilitiesFollowTheSettings) {
    auto plain = Open(Default().Private(Field::DitherOption, 0).Private(Field::HalftoneSelect, 2));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Dev().graphics_caps, 0x00A0053Du & ~0x200000u);

    // Dither mode 1 turns the device into an eight-bit gray one: 256 palette entries with entry
    // 128 at 0x808080, dither cells 1 dot wide, and an eight-bit surface.
    auto gray = Open(Default().Private(Field::DitherMode, 1));
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->Gdi().bits_per_pixel, 8u);
    EXPECT_EQ(gray->Gdi().num_colours, 256u);
    EXPECT_EQ(gray->Gdi().halftone_output_format, 4u);
    EXPECT_EQ(gray->Dev().dither_format, 3u);
    EXPECT_EQ(gray->Dev().dither_cx, 1);
    std::vector<std::uint32_t> palette = ddi::PaletteColours(gray->Dev().palette);
    ASSERT_EQ(palette.size(), 256u);
    EXPECT_EQ(palette[128], 0x808080u);
    EXPECT_EQ(gray->Surface()->format, ddi::BitmapFormat::kEightBit);
}

// The record read back with RtcReadRegSelfDMode is split at 344 bytes. The public part is written
// as the printer's default mode and the rest as its private value, so a device enabled without a
// mode rebuilds the whole record from both.
TEST_F(DeviceTest, GrayDeviceModesCannotMakeASurface) {
    // A stored record may hold dither mode 2, which applications cannot ask for.
    drv::SelfDMode stored;
    drv::RtcReadRegSelfDMode(stored, &printer_, u"K-7Duo");
    stored.Set(Field::DitherMode, 2);
    ASSERT_TRUE(store_.WriteDefaultDevMode(u"K-7Duo", std::string(stored.bytes.begin(), stored.bytes.begin() + 344)));
    ASSERT_TRUE(printer_.SetData(drv::kPrivateDevModeValue, platform::kValueBinary,
                                 std::string(stored.bytes.begin() + 344, stored.bytes.end())));
    ddi::Device device(table_, handle_, u"K-7Duo");
    // An empty mode makes Enable take the stored record, as device_mode 2 below shows. Enable
    // accepts it, but the surface cannot be made and the failure is reported as
    // kErrorNotEnoughMemory.
    ASSERT_TRUE(device.Enable({}));
    EXPECT_EQ(State(device).pub.device_mode, 2);
    EXPECT_EQ(device.Dev().graphics_caps, 0x00A0053Du);
    EXPECT_EQ(device.Gdi().colour_info[ddi::kCyanLuminance], 0);
    EXPECT_FALSE(device.EnableSurface());
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorNotEnoughMemory);
}

// With tail_mark cleared, CfgQueryMyDevice no longer recognises the state. Every entry point given
// that state, or a surface of it, returns a failure with kErrorInvalidParameter. The refused
// lambda clears the error after each call so one refusal's error cannot pass for the next one's.
// Results that are not ints are turned into 0 or 1 first, for example a surface other than kNone
// counts as 1.
TEST_F(DeviceTest, BrokenMarksAreRefusedByEveryEntryPoint) {
    auto device = Open(Default());
    ASSERT_TRUE(device);
    render::DeviceState& d = State(*device);
    ddi::SurfaceObject* surface = device->Surface();
    d.tail_mark = 0;
    auto refused = [](int result) {
        bool ok = result == 0 && ddi::GetLastError() == ddi::kErrorInvalidParameter;
        ddi::SetLastError(0);
        return ok;
    };
    ddi::Point origin;
    std::uint32_t dither[16];
    EXPECT_EQ(render::CfgQueryMyDevice(&d), nullptr);
    EXPECT_TRUE(refused(render::DrvStartDoc(surface, u"x", 1)));
    EXPECT_TRUE(refused(render::DrvStartPage(surface)));
    EXPECT_TRUE(refused(render::DrvSendPage(surface)));
    EXPECT_TRUE(refused(render::DrvStartBanding(surface, &origin)));
    EXPECT_TRUE(refused(render::DrvNextBand(surface, &origin)));
    EXPECT_TRUE(refused(render::DrvEndDoc(surface, 0)));
    EXPECT_TRUE(refused(static_cast<int>(render::DrvEscape(surface, 8, {}, {}))));
    EXPECT_TRUE(refused(static_cast<int>(render::DrvDitherColor(&d, 0, 0, dither))));
    EXPECT_TRUE(refused(render::DrvResetPDEV(&d, &d)));
    EXPECT_TRUE(refused(render::DrvEnableSurface(&d) != ddi::SurfaceHandle::kNone));
    EXPECT_TRUE(refused(render::DrvQueryFontData(&d, nullptr, 0, 0, nullptr, nullptr, 0) != -1));
    EXPECT_TRUE(refused(render::DrvQueryFont(&d, 0, 0, nullptr) != nullptr));
    // Restoring the mark is not enough on its own: the size field must also equal
    // sizeof(DeviceState) before the state is accepted again.
    d.tail_mark = render::kDeviceMark;
    d.size = 14188;
    EXPECT_EQ(render::CfgQueryMyDevice(&d), nullptr);
    d.size = sizeof(render::DeviceState);
    EXPECT_EQ(render::CfgQueryMyDevice(&d), &d);
}

// System slots 0 to 6 and slot 11 are empty, slots 7 to 10 are allocated, and only user slot 0
// exists.
TEST_F(DeviceTest, MemorySlots) {
    auto device = Open(Default());
    ASSERT_TRUE(device);
    render::DeviceState& d = State(*device);
    for (std::size_t slot = 0; slot < 7; ++slot) EXPECT_EQ(render::CfgGetSysBufferPtr(d, slot), nullptr);
    for (std::size_t slot = 7; slot <= 10; ++slot) EXPECT_NE(render::CfgGetSysBufferPtr(d, slot), nullptr);
    EXPECT_EQ(render::CfgGetSysBufferPtr(d, 11), nullptr);
    EXPECT_NE(render::RtgGetUserBufferPtr(d, 0), nullptr);
    EXPECT_EQ(render::RtgGetUserBufferPtr(d, 1), nullptr);
    EXPECT_EQ(render::RtgGetUserBufferPtr(d, 5), nullptr);
    // Threshold 0x80: grays below it print everywhere, the rest nowhere.
    const std::uint8_t* patterns = render::CfgGetSysBufferPtr(d, 7);
    EXPECT_EQ(patterns[127 * 32], 0x00);
    EXPECT_EQ(patterns[128 * 32 + 31], 0xFF);
    std::uint32_t cell[16];
    // Returning 1 means the driver filled the cell itself. Red maps to gray 79, below the
    // threshold, so its first row is clear, and white fills the cell with set bits.
    EXPECT_EQ(render::DrvDitherColor(&d, 0, 0x0000FF, cell), 1u);  // red: gray 79
    EXPECT_EQ(cell[0], 0u);
    EXPECT_EQ(render::DrvDitherColor(&d, 0, 0xFFFFFF, cell), 1u);
    EXPECT_EQ(cell[15], 0xFFFFFFFFu);
}

// At a length of 1500 the gray page first fits in one band. initial_bands is set between
// DisableSurface and EnableSurface, so the new surface is made with three bands of 576 x 82 dots
// and is marked as banded.
TEST_F(DeviceTest, FewerBandsFirstThenMore) {
    auto device = Open(Default().Private(Field::DitherMode, 1).Length(1500));
    ASSERT_TRUE(device);
    EXPECT_EQ(State(*device).band_count, 1);
    EXPECT_FALSE(device->Surface()->banding);
    // A page that starts with three bands is drawn band by band.
    device->DisableSurface();
    State(*device).banding.initial_bands = 3;
    ASSERT_TRUE(device->EnableSurface());
    EXPECT_EQ(State(*device).band_count, 3);
    EXPECT_TRUE(device->Surface()->banding);
    EXPECT_EQ(device->Surface()->size, (ddi::Size{576, 82}));
}

// With the allocation limit at 1000, EnableSurface fails with kErrorNotEnoughMemory while the
// device stays enabled. Restoring the saved limit lets the same device make its surface, so the
// failure leaves nothing that blocks a retry. The limit also has to be restored so that later
// tests are not starved.
TEST_F(DeviceTest, AnEngineWithoutMemoryGetsNoSurface) {
    std::size_t limit = ddi::AllocationLimit();
    ddi::Device device(table_, handle_, u"K-7Duo");
    ASSERT_TRUE(device.Enable(Default().Span()));
    ddi::SetAllocationLimit(1000);
    EXPECT_FALSE(device.EnableSurface());
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorNotEnoughMemory);
    ddi::SetAllocationLimit(limit);
    EXPECT_TRUE(device.EnableSurface());
}

// The default and fixed font faces are named in DevInfo. The glyph-mode hook, called through the
// table by index, answers 1, and the font-tree hook answers nullptr.
TEST_F(DeviceTest, FontsAndSynchronisation) {
    auto device = Open(Default());
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Dev().default_font.face_name, u"Sans");
    EXPECT_EQ(device->Dev().ansi_fixed_font.face_name, u"Monospace");
    EXPECT_EQ(table_.Get<ddi::FunctionIndex::kGetGlyphMode>()(device->Driver(), nullptr), 1u);
    EXPECT_EQ(table_.Get<ddi::FunctionIndex::kQueryFontTree>()(device->Driver(), 0, 0, 0, nullptr), nullptr);
}

// A null brush makes DrvPaint fail with an invalid parameter. Once the first band carries
// kBandPassA, the same call returns 1 without drawing, so the brush is not checked for a band that
// is skipped.
TEST_F(DeviceTest, DrawingWithoutABrushIsRefused) {
    auto device = Open(Default());
    ASSERT_TRUE(device);
    ddi::SurfaceObject* surface = device->Surface();
    ddi::SetLastError(0);
    EXPECT_EQ(render::DrvPaint(surface, nullptr, nullptr, nullptr, 0x0D0D), 0);
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter);
    // A band of a further pass is not drawn, and that is not a failure.
    State(*device).bands[0].flags |= render::kBandPassA;
    EXPECT_EQ(render::DrvPaint(surface, nullptr, nullptr, nullptr, 0x0D0D), 1);
    EXPECT_EQ(render::DrvRealizeBrush(nullptr, surface, nullptr, nullptr, nullptr, 0), 0);
}

}  // namespace
}  // namespace k7::test
