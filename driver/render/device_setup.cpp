// Public-device values, private setup and the engine's device records for a new device.
#include "driver/render/device_setup.h"

#include "driver/common/media_table.h"
#include "driver/ddi/engine/engine.h"
#include "driver/render/dither_table.h"
#include "driver/render/geometry.h"

#include <algorithm>

namespace k7::render {
namespace {

using drv::Field;

// Byte size recorded for user memory slot kSlotRotation when the public device is set up.
constexpr std::uint32_t kUserRotationBytes = 0x30000;

// Graphics flags: gray fills, then the stretch mode choices of RasterOption 1, 2, 3.
constexpr std::uint32_t kGraphicsDithered = 0x50;
// Graphics flags for settings without dithering; such settings never get pattern copies from the
// dither table.
constexpr std::uint32_t kGraphicsGray = 0x40;
// Indexed by RasterOption 0 to 3. Option 0 adds nothing. Options 1, 2 and 3 set the flags that
// StretchMode in the image hooks reads as caller's mode, always halftone and always
// colour-on-colour.
constexpr std::uint32_t kRasterOptionFlags[4] = {0, 0x20, 0x40000, 0x80000};

// Capabilities: Bezier curves, alternate and winding fill, halftone, colour dither, opaque
// rectangles, mono dither, dither on realize, force dither; then with arbitrary brushes.
constexpr std::uint32_t kCapsBase = 0x00A0053D;
// Replaces kCapsBase when the gray-fill flag is set.
constexpr std::uint32_t kCapsArbitraryBrushes = 0x10A0853D;
// The bit that MakeDevInfo clears from either capability set when HalftoneSelect is 2.
constexpr std::uint32_t kCapsDitherOnRealize = 0x200000;

// Copies only as many bytes as the pattern type needs, and never more than the source holds. For
// example, type 3 with a 256-byte source copies 64 bytes. The rest of `to` keeps its earlier
// contents.
void CopyPattern(std::array<std::uint8_t, 256>& to, std::int32_t& type, std::span<const std::uint8_t> from,
                 std::int32_t from_type) {
    type = from_type;
    auto n = std::min<std::size_t>(from.size(), static_cast<std::size_t>(RtgGetDitherSize(from_type)));
    std::copy_n(from.begin(), n, to.begin());
}

// The height comes from the dots per inch. At 600 dpi it is -(6000 / 72), which integer division
// makes -83. Weight 400 is fixed; only family and face vary.
ddi::LogFont DeviceFont(std::int32_t dpi, std::uint8_t pitch_and_family, std::u16string face) {
    ddi::LogFont font;
    font.height = -(10 * dpi / 72);  // 10 points
    font.weight = 400;
    font.pitch_and_family = pitch_and_family;
    font.face_name = std::move(face);
    return font;
}

}  // namespace

// Rebuilds every public value from the settings record. The resolution index picks the horizontal,
// vertical and diagonal values from the record's resolution lists.
void UdgSetPublicDevice(DeviceState& d, const drv::SelfDMode& record) {
    PublicDevice& p = d.pub;
    // Resetting first leaves both patterns zero-filled when the settings don't dither, and removes
    // flags left from earlier settings.
    p = {};
    p.orientation = record.Get(Field::Orientation);
    int resolution = record.Get(Field::ResolutionIndex);
    p.dpi_x = drv::UduGetDevResoListHorz(record, resolution);
    p.dpi_y = drv::UduGetDevResoListVert(record, resolution);
    p.diagonal = drv::UduGetDevResoListHV(record, resolution);
    std::int32_t dither_mode = record.Get(Field::DitherMode);
    // Dither modes 0 and 1 are the one-bit and eight-bit device modes. Any other value is a gray
    // mode and gets its pattern later, in SetPrivateDevice.
    bool dithered = dither_mode == 0 || dither_mode == 1;
    if (dithered) {
        // Pattern A comes from the row chosen for graphics and pattern B from the row chosen for
        // bitmaps, so the two can come from different rows.
        const DitherRow& a = g_DitherList[record.Get(Field::GraphicsDither)];
        const DitherRow& b = g_DitherList[record.Get(Field::BitmapDither)];
        CopyPattern(p.pattern_a, p.pattern_a_type, a.pattern_a, a.type_a);
        CopyPattern(p.pattern_b, p.pattern_b_type, b.pattern_b, b.type_b);
    }
    p.halftone = ddi::DecodeHalftoneInfo(record.HalftoneInfoBytes());
    p.colour_adjustment = ddi::DecodeColourAdjustment(record.ColourAdjustmentBytes());
    p.copies = record.Get(Field::Copies);
    p.spool_capacity = kSpoolCapacity;
    p.surface_kind = 1;
    // For example, DitherMode 2 with GrayOption set gives device mode 3, and with it clear gives
    // 2. Only modes 0 and 1 make a surface.
    p.device_mode = dither_mode == 0   ? kDeviceModeOneBit
                    : dither_mode == 1 ? kDeviceModeEightBit
                    : record.Get(Field::GrayOption) != 0 ? 3
                                                        : 2;
    // Dithered settings get 0x50, plus the driver's gray fills when DitherOption is nonzero; gray
    // fills take effect only on one-bit pages.
    p.graphics_flags = dithered ? kGraphicsDithered | (record.Get(Field::DitherOption) ? kGraphicsGrayFills : 0)
                                : kGraphicsGray;
    // A RasterOption outside 0 to 3 adds no stretch-mode flag, so StretchMode falls back to its
    // black-and-white test.
    if (std::int32_t raster = record.Get(Field::RasterOption); raster >= 0 && raster <= 3)
        p.graphics_flags |= kRasterOptionFlags[raster];
    p.user_block_sizes[kSlotRotation] = kUserRotationBytes;
    p.halftone_select = record.Get(Field::HalftoneSelect);
}

// Font heights use dpi_y, so UdgSetPublicDevice must run first. The order default, variable, fixed
// is the order MakeDevInfo decodes them in.
void UdgSetFontMetrics(DeviceState& d) {
    const ddi::LogFont fonts[3] = {DeviceFont(d.pub.dpi_y, 0x22, u"Sans"), DeviceFont(d.pub.dpi_y, 0x22, u"Sans"),
                                   DeviceFont(d.pub.dpi_y, 0x31, u"Monospace")};
    for (int i = 0; i < 3; ++i) ddi::EncodeLogFont(fonts[i], d.fonts[static_cast<std::size_t>(i)]);
    // The printer has no fonts of its own; everything is drawn as bitmaps.
    d.font_count = 0;
}

// Reads orientation, device mode and copies from the public values, so UdgSetPublicDevice must
// have run before this.
bool SetPrivateDevice(DeviceState& d, ddi::PrinterHandle* printer) {
    UdgSetPaperFormat(d.paper_format, d.margins, d.record, d.pub.orientation);
    UdgSetBandingFormat(d.banding, d.record, d.pub.orientation);
    d.banding.flags |= kBandingAlignRows;
    UdgSetFontMetrics(d);
    d.printer = printer;
    // Builds a 256-entry gray ramp in which index i is gray i. i * 0x010101 repeats i in all three
    // bytes, so 128 gives 0x808080. GrayBrush depends on this when it uses a gray directly as a
    // colour index.
    if (d.pub.device_mode == kDeviceModeEightBit) {
        std::array<std::uint32_t, 256> grays;
        for (std::uint32_t i = 0; i < 256; ++i) grays[i] = i * 0x010101;
        d.palette = ddi::CreatePalette(grays);
    } else {
        const std::uint32_t black_white[2] = {0x000000, 0xFFFFFF};
        d.palette = ddi::CreatePalette(black_white);
    }
    // When the palette fails, the counters and gray-mode patterns are left unset and the caller
    // gets false.
    if (d.palette == ddi::PaletteHandle::kNone) return false;
    d.page_count = 0;
    d.spool_pending = 0;
    d.job_status = 0;
    // Stays true until DrvStartDoc clears it.
    d.start_doc_pending = true;
    d.escape_copies = d.pub.copies;
    // Gray modes 2 and 3 got no pattern from UdgSetPublicDevice. Here they get the built-in
    // matrix, and the decoded halftone and colour settings are replaced with the defaults.
    if (d.pub.device_mode != kDeviceModeOneBit && d.pub.device_mode != kDeviceModeEightBit) {
        // Gray device modes dither with a built-in matrix and neutral colour settings.
        CopyPattern(d.pub.pattern_a, d.pub.pattern_a_type, kBuiltInGrayMatrix, kBuiltInGrayType);
        d.pub.colour_adjustment = drv::g_HTColorAdjDefault;
        d.pub.halftone = drv::g_DevHTInfoDefault;
        d.pub.halftone.colour_info[ddi::kCyanLuminance] = 0;
    }
    return true;
}

ddi::GdiInfo MakeGdiInfo(const DeviceState& d) {
    const PaperFormat& f = d.paper_format;
    const bool eight_bit = d.pub.device_mode == kDeviceModeEightBit;
    const bool portrait = d.pub.orientation == drv::kPortrait;
    const std::uint32_t colours = eight_bit ? 256 : 2;
    ddi::GdiInfo g;
    g.version = ddi::kGdiInfoVersion;
    g.technology = ddi::kTechnologyRasterPrinter;
    // Paper sizes are kept in 0.1 mm, so dividing by 10 gives millimetres: 2100 becomes 210.
    g.horz_size_mm = static_cast<std::uint32_t>(f[2] / 10);
    g.vert_size_mm = static_cast<std::uint32_t>(f[3] / 10);
    g.horz_res = static_cast<std::uint32_t>(f[6]);
    g.vert_res = static_cast<std::uint32_t>(f[7]);
    g.bits_per_pixel = eight_bit ? 8 : 1;
    g.planes = 1;
    g.num_colours = colours;
    g.palette_registers = colours;
    // Landscape swaps the horizontal and vertical resolutions, so the logical axes follow the
    // rotated page.
    g.log_pixels_x = static_cast<std::uint32_t>(portrait ? d.pub.dpi_x : d.pub.dpi_y);
    g.log_pixels_y = static_cast<std::uint32_t>(portrait ? d.pub.dpi_y : d.pub.dpi_x);
    g.aspect_x = g.log_pixels_x;
    g.aspect_y = g.log_pixels_y;
    g.aspect_xy = static_cast<std::uint32_t>(d.pub.diagonal);
    g.style_step_x = 1;
    g.style_step_y = 1;
    // For example, 600 dots per inch gives a style denominator of 12.
    g.style_denominator = static_cast<std::int32_t>(g.log_pixels_x / 50);
    g.phys_offset = {f[8], f[9]};
    g.phys_size = {f[4], f[5]};
    g.colour_info = d.pub.halftone.colour_info;
    g.pixel_density = d.pub.halftone.pixel_density;
    g.halftone_pattern_size = d.pub.halftone.pattern_size;
    g.halftone_output_format = eight_bit ? ddi::kHalftoneOutputEightBit : ddi::kHalftoneOutputOneBit;
    g.halftone_flags = 2;
    return g;
}

ddi::DevInfo MakeDevInfo(const DeviceState& d) {
    const bool eight_bit = d.pub.device_mode == kDeviceModeEightBit;
    ddi::DevInfo info;
    // Gray fills select the arbitrary-brush capability set; halftone_select 2 then removes
    // dither-on-realize from either set.
    info.graphics_caps = (d.pub.graphics_flags & kGraphicsGrayFills) ? kCapsArbitraryBrushes : kCapsBase;
    if (d.pub.halftone_select == 2) info.graphics_caps &= ~kCapsDitherOnRealize;
    info.default_font = ddi::DecodeLogFont(d.fonts[0]);
    info.ansi_variable_font = ddi::DecodeLogFont(d.fonts[1]);
    info.ansi_fixed_font = ddi::DecodeLogFont(d.fonts[2]);
    info.font_count = d.font_count;
    info.dither_format = eight_bit ? ddi::kDitherFormatEightBit : ddi::kDitherFormatOneBit;
    // Eight-bit pages dither 1 x 1. One-bit pages dither 32 x 16 only when pattern A has a type
    // the driver dithers itself; otherwise the sizes are left as constructed.
    if (eight_bit) {
        info.dither_cx = info.dither_cy = 1;
    } else if (DriverDithers(d.pub.pattern_a_type)) {
        info.dither_cx = 32;
        info.dither_cy = 16;
    }
    info.palette = d.palette;
    return info;
}

}  // namespace k7::render
