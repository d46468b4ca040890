// Page geometry: paper format, banding format, band counts, aligned sizes, and the page
// bitmap's size with its band table.
#pragma once

#include "driver/render/device_state.h"

#include <cstdint>

namespace k7::render {

// Side margins of a medium in 0.1 mm, by paper code; 0, 0 for codes without a row.
struct SideMargins {
    std::int32_t first;
    std::int32_t second;
};
SideMargins MediumSideMargins(std::int32_t paper_code);

// Sizes of the page for an orientation (1 portrait, else landscape); clears the margins.
void UdgSetPaperFormat(PaperFormat& format, std::array<std::int32_t, 4>& margins, const drv::SelfDMode& record,
                       std::int32_t orientation);
void UdgSetBandingFormat(BandingFormat& banding, const drv::SelfDMode& record, std::int32_t orientation);
// Bands needed so that no band of the page exceeds budget bytes: 1 to 128.
std::int32_t RtgCalcBandingNumber(std::int32_t width, std::int32_t height, std::int32_t x_align,
                                  std::int32_t y_align, std::int32_t format, std::uint32_t budget);

// ceil(ceil(a / b) / c) * c: a in b parts, each rounded up to a multiple of c.
std::int32_t CfgCalcBandSize(std::int32_t a, std::int32_t b, std::int32_t c);
std::int32_t CfgCalcWidthPixel(const DeviceState& device, std::int32_t a, std::int32_t b, std::int32_t c);
std::int32_t CfgCalcHeightLine(const DeviceState& device, std::int32_t a, std::int32_t b, std::int32_t c);
std::int32_t CfgCalcWidthBytes(const DeviceState& device, std::int32_t a, std::int32_t b, std::int32_t c);

// Fills the page descriptor, the band table and the bitmap size for `bands` bands; gives
// the bitmap's byte size (stride times height) and stride.
void ComputePageBitmapSize(DeviceState& device, std::int32_t bands, std::int64_t* size, std::int32_t* stride);

}  // namespace k7::render
