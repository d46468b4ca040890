// Halftone description of the device (132 bytes) and the colour adjustment record (24 bytes),
// with their little-endian byte forms.
#pragma once

#include "driver/ddi/objects.h"

#include <array>
#include <cstdint>
#include <span>

namespace k7::ddi {

inline constexpr std::size_t kHalftoneInfoSize = 132;
inline constexpr std::size_t kColourAdjustmentSize = 24;
inline constexpr std::size_t kColourInfoValues = 30;

// Halftone flags, pattern size and pixel density, then the colour description: chromaticity
// x, y and luminance of red, green, blue, cyan, magenta, yellow and white, the red, green and
// blue gamma, and six dye mixing values.
struct HalftoneInfo {
    std::uint32_t flags = 0;
    std::uint32_t pattern_size = 0;
    std::uint32_t pixel_density = 0;
    std::array<std::int32_t, kColourInfoValues> colour_info{};
};

// Index of the cyan luminance inside colour_info.
inline constexpr std::size_t kCyanLuminance = 11;

HalftoneInfo DecodeHalftoneInfo(std::span<const std::uint8_t, kHalftoneInfoSize> bytes);
void EncodeHalftoneInfo(const HalftoneInfo& info, std::span<std::uint8_t, kHalftoneInfoSize> bytes);

ColourAdjustment DecodeColourAdjustment(std::span<const std::uint8_t, kColourAdjustmentSize> bytes);
void EncodeColourAdjustment(const ColourAdjustment& adjustment, std::span<std::uint8_t, kColourAdjustmentSize> bytes);

}  // namespace k7::ddi
