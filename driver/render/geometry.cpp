// Paper and banding formats, aligned sizes and the band table, all in integer arithmetic.
#include "driver/render/geometry.h"

#include "driver/common/media_table.h"

#include <algorithm>

namespace k7::render {
namespace {

using drv::Field;

struct MarginRow {
    std::int32_t first_code;
    std::int32_t last_code;
    SideMargins margins;
};

// The rows run in ascending order without overlap, and together they cover codes 257 to 283 with
// no gaps. The first match wins, and codes outside this range get 0, 0.
constexpr MarginRow kSideMargins[] = {
    {257, 267, {10, 10}}, {268, 268, {5, 5}},   {269, 269, {10, 10}}, {270, 270, {25, 25}},
    {271, 271, {5, 5}},   {272, 277, {10, 10}}, {278, 278, {20, 20}}, {279, 279, {5, 5}},
    {280, 280, {8, 7}},   {281, 281, {10, 10}}, {282, 282, {13, 12}}, {283, 283, {15, 15}},
};

// Each end of the piece loses 2 mm.
constexpr std::int32_t kEndMargin = 20;

// 254 tenths of a millimetre make an inch, so tenths × dpi / 254 gives dots, truncated. For
// example, 20 tenths at 600 dpi is 12000 / 254 = 47 dots. The multiply is done in unsigned 32-bit
// arithmetic.
std::int32_t ToDots(std::int32_t tenths_mm, std::int32_t dpi) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tenths_mm) * static_cast<std::uint32_t>(dpi) / 254u);
}

// A b of 0 or less yields 0 rather than dividing. For example, CeilDiv(10, 4) = 13 / 4 = 3.
std::int32_t CeilDiv(std::int32_t a, std::int32_t b) { return b > 0 ? (a + b - 1) / b : 0; }

}  // namespace

SideMargins MediumSideMargins(std::int32_t paper_code) {
    for (const MarginRow& row : kSideMargins) {
        if (paper_code >= row.first_code && paper_code <= row.last_code) return row.margins;
    }
    return {0, 0};
}

void UdgSetPaperFormat(PaperFormat& f, std::array<std::int32_t, 4>& margins, const drv::SelfDMode& record,
                       std::int32_t orientation) {
    // The margins array is only cleared here; nothing below writes to it.
    margins.fill(0);
    std::int32_t code = record.Get(Field::PaperSize);
    std::int32_t size[2] = {0, 0};
    // When the code has no paper-list row, size stays 0, 0, so the width used below is 0.
    if (int row = drv::UduGetPaperListIndex(record, code); row >= 0) drv::UduGetPaperListSize(record, row, size);
    SideMargins side = MediumSideMargins(code);
    std::int32_t width = size[0];
    // The length comes from the PaperLength field, not from the list's second size.
    std::int32_t length = record.Get(Field::PaperLength);
    std::int32_t printable_width = width - side.first - side.second;
    // kEndMargin is taken off both ends of the length.
    std::int32_t printable_length = length - 2 * kEndMargin;
    int resolution = record.Get(Field::ResolutionIndex);
    std::int32_t dpi_x = drv::UduGetDevResoListHorz(record, resolution);
    std::int32_t dpi_y = drv::UduGetDevResoListVert(record, resolution);
    // f[0..3] hold the sizes in 0.1 mm. In portrait, f[8] comes from the second side margin and
    // f[9] from the end margin.
    if (orientation == drv::kPortrait) {
        f = {width, length, printable_width, printable_length, 0, 0, 0, 0, 0, 0};
        f[8] = ToDots(side.second, dpi_x);
        f[9] = ToDots(kEndMargin, dpi_y);
    } else {
        // In landscape, the width and length trade places, and so do the two resolutions. f[8]
        // then comes from the end margin, and f[9] from the second side margin when MarginSide is
        // nonzero, otherwise from the first.
        std::swap(dpi_x, dpi_y);
        f = {length, width, printable_length, printable_width, 0, 0, 0, 0, 0, 0};
        f[8] = ToDots(kEndMargin, dpi_x);
        f[9] = ToDots(record.Get(Field::MarginSide) != 0 ? side.second : side.first, dpi_y);
    }
    // f[4..7] are f[0..3] in dots. For example, a printable width of 2060 tenths at 600 dpi gives
    // 1236000 / 254 = 4866 dots.
    f[4] = ToDots(f[0], dpi_x);
    f[5] = ToDots(f[1], dpi_y);
    f[6] = ToDots(f[2], dpi_x);
    f[7] = ToDots(f[3], dpi_y);
}

void UdgSetBandingFormat(BandingFormat& b, const drv::SelfDMode& record, std::int32_t orientation) {
    // Cleared first, so a DitherMode outside 0..3 leaves a zeroed format.
    b = {};
    std::int32_t dither_mode = record.Get(Field::DitherMode);
    if (dither_mode < 0 || dither_mode > 3) return;
    bool portrait = orientation == drv::kPortrait;
    b.width_align = 4;
    // In landscape, a MarginSide of exactly 1 gives kOrderLandscape, and any other value gives the
    // reversed order.
    b.order = portrait ? kOrderPortrait
                       : record.Get(Field::MarginSide) == 1 ? kOrderLandscape : kOrderLandscapeReversed;
    // Mode 0 always uses one band, with a height alignment of 8 in landscape and 1 in portrait.
    if (dither_mode == 0) {
        b.initial_bands = 1;
        b.largest_bands = 1;
        b.height_align = portrait ? 1 : 8;
        return;
    }
    PaperFormat f;
    std::array<std::int32_t, 4> margins;
    UdgSetPaperFormat(f, margins, record, orientation);
    // Mode 1 passes format 1 (one byte per pixel), and modes 2 and 3 pass format 2 (three bytes
    // per pixel), against a 16 MiB budget. For example, a 4866 × 7000 page in format 1 gives 4868
    // × 7000 = 34,076,000 bytes, which needs 3 bands.
    b.initial_bands = RtgCalcBandingNumber(f[6], f[7], 4, 1, dither_mode == 1 ? 1 : 2, 0x01000000);
    b.largest_bands = static_cast<std::int32_t>(kMaxBands);
    b.height_align = 1;
}

std::int32_t RtgCalcBandingNumber(std::int32_t width, std::int32_t height, std::int32_t x_align,
                                  std::int32_t y_align, std::int32_t format, std::uint32_t budget) {
    // A format above 3, or any non-positive size, alignment or budget, gives a single band.
    if (format > 3) return 1;
    if (x_align <= 0 || y_align <= 0 || budget == 0 || width <= 0 || height <= 0) return 1;
    const std::uint64_t w = static_cast<std::uint64_t>(width);
    const std::uint64_t h = static_cast<std::uint64_t>(height);
    const std::uint64_t xa = static_cast<std::uint64_t>(x_align);
    const std::uint64_t ya = static_cast<std::uint64_t>(y_align);
    // Format 0 packs one bit per pixel, rounded up to whole bytes. Format 1 uses one byte per
    // pixel, and formats 2 and 3 use three.
    std::uint64_t row_bytes = format == 0 ? (w + 7) / 8 : format == 1 ? w : 3 * w;
    // Row bytes are rounded up to a multiple of xa and the row count to a multiple of ya. The
    // 64-bit arithmetic keeps large pages from overflowing.
    std::uint64_t size = (row_bytes + xa - 1) / xa * ((h + ya - 1) / ya) * xa * ya;
    std::uint64_t bands = (size + budget - 1) / budget;
    // The result is clamped to at least 1 and at most kMaxBands.
    return static_cast<std::int32_t>(std::clamp<std::uint64_t>(bands, 1, kMaxBands));
}

// For example, (1000, 3, 8) gives ceil(1000 / 3) = 334, then ceil(334 / 8) = 42, times 8 = 336.
std::int32_t CfgCalcBandSize(std::int32_t a, std::int32_t b, std::int32_t c) { return CeilDiv(CeilDiv(a, b), c) * c; }

std::int32_t CfgCalcWidthPixel(const DeviceState& device, std::int32_t a, std::int32_t b, std::int32_t c) {
    // Outside eight-bit mode, pixels are aligned to 8 × c, so that the width in bytes (divided by
    // 8 in CfgCalcWidthBytes) is a multiple of c.
    return device.pub.device_mode == kDeviceModeEightBit ? CfgCalcBandSize(a, b, c) : CfgCalcBandSize(a, b, 8 * c);
}

// The device is unused here, because heights are never scaled by the mode.
std::int32_t CfgCalcHeightLine(const DeviceState&, std::int32_t a, std::int32_t b, std::int32_t c) {
    return CfgCalcBandSize(a, b, c);
}

std::int32_t CfgCalcWidthBytes(const DeviceState& device, std::int32_t a, std::int32_t b, std::int32_t c) {
    return device.pub.device_mode == kDeviceModeEightBit ? CfgCalcBandSize(a, b, c)
                                                         : CfgCalcBandSize(a, b, 8 * c) / 8;
}

// In portrait, bands are horizontal strips of d rows each. In landscape, they are vertical strips
// of d columns each. The byte size written at the end is the stride times the bitmap height.
void ComputePageBitmapSize(DeviceState& device, std::int32_t bands, std::int64_t* size, std::int32_t* stride) {
    const std::int32_t w = device.paper_format[6];
    const std::int32_t h = device.paper_format[7];
    const std::int32_t a = device.banding.width_align;
    const std::int32_t b = device.banding.height_align;
    const bool portrait = device.banding.order == kOrderPortrait;
    const std::int32_t aligned_width = CfgCalcWidthPixel(device, w, 1, a);
    const std::int32_t aligned_height = CfgCalcHeightLine(device, h, 1, b);
    std::int32_t d;
    if (portrait) {
        // The bitmap width is aligned only when kBandingAlignRows is set; otherwise it is the
        // printable width.
        device.bitmap_size.cx = (device.banding.flags & kBandingAlignRows) ? aligned_width : w;
        device.bitmap_size.cy = CfgCalcHeightLine(device, h, bands, b);
        d = device.bitmap_size.cy;
        *stride = CfgCalcWidthBytes(device, w, 1, a);
    } else {
        // In landscape, the bitmap is one band wide, so the stride covers one band's width, not
        // the whole page.
        device.bitmap_size.cx = CfgCalcWidthPixel(device, w, bands, a);
        device.bitmap_size.cy = aligned_height;
        d = device.bitmap_size.cx;
        *stride = CfgCalcWidthBytes(device, w, bands, a);
    }
    // The page descriptor holds the full aligned size, the printable size and the stride.
    device.page = {0, 0, aligned_width, aligned_height, w, h, *stride, 0};
    const std::int32_t extent = portrait ? h : w;
    // The count is recomputed from the band size. For example, h = 7000 with 3 bands and b = 1
    // gives d = 2334, and count = ceil(7000 / 2334) = 3. The last band then uses only 7000 − 4668
    // = 2332 rows.
    const std::int32_t count = std::clamp<std::int32_t>(CeilDiv(extent, d), 1, static_cast<std::int32_t>(kMaxBands));
    device.band_count = count;
    // Clearing every slot leaves the entries past count zeroed.
    device.bands.fill({});
    for (std::int32_t k = 0; k < count; ++k) {
        // The last band uses only what is left of the page.
        std::int32_t use = k == count - 1 ? extent - (count - 1) * d : d;
        Band band;
        if (portrait) {
            band = {0, k * d, aligned_width, d, aligned_width, use, *stride, kBandRender};
        } else {
            band = {k * d, 0, d, aligned_height, use, aligned_height, *stride, kBandRender};
        }
        // In the reversed landscape order, the band at x = 0 goes to the last slot, so slot 0
        // holds the band with the highest x.
        std::size_t slot = device.banding.order == kOrderLandscapeReversed ? static_cast<std::size_t>(count - 1 - k)
                                                                            : static_cast<std::size_t>(k);
        device.bands[slot] = band;
    }
    *size = static_cast<std::int64_t>(*stride) * device.bitmap_size.cy;
}

}  // namespace k7::render
