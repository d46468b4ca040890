// The two records a driver fills when a device is enabled: the device description (GDIINFO,
// 304 bytes) and the device's drawing capabilities (DEVINFO, 300 bytes), with their byte forms.
#pragma once

#include "driver/ddi/halftone.h"
#include "driver/ddi/types.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace k7::ddi {

inline constexpr std::size_t kGdiInfoSize = 304;
inline constexpr std::size_t kDevInfoSize = 300;
inline constexpr std::size_t kLogFontSize = 92;

// Values of GdiInfo fields.
inline constexpr std::uint32_t kGdiInfoVersion = 0x400;
inline constexpr std::uint32_t kTechnologyRasterPrinter = 2;
inline constexpr std::uint32_t kHalftoneOutputOneBit = 0;
inline constexpr std::uint32_t kHalftoneOutputEightBit = 4;
inline constexpr std::uint32_t kDitherFormatOneBit = 1;
inline constexpr std::uint32_t kDitherFormatEightBit = 3;

// Sizes in millimetres, resolutions and offsets in device pixels. Field order is the byte
// order of the record, each a 32-bit value; the fields after halftone_flags are all 0.
struct GdiInfo {
    std::uint32_t version = 0;
    std::uint32_t technology = 0;
    std::uint32_t horz_size_mm = 0;
    std::uint32_t vert_size_mm = 0;
    std::uint32_t horz_res = 0;
    std::uint32_t vert_res = 0;
    std::uint32_t bits_per_pixel = 0;
    std::uint32_t planes = 0;
    std::uint32_t num_colours = 0;
    std::uint32_t raster_flags = 0;
    std::uint32_t log_pixels_x = 0;
    std::uint32_t log_pixels_y = 0;
    std::uint32_t text_caps = 0;
    std::uint32_t dac_red = 0;
    std::uint32_t dac_green = 0;
    std::uint32_t dac_blue = 0;
    std::uint32_t aspect_x = 0;
    std::uint32_t aspect_y = 0;
    std::uint32_t aspect_xy = 0;
    std::int32_t style_step_x = 0;
    std::int32_t style_step_y = 0;
    std::int32_t style_denominator = 0;
    Point phys_offset;
    Size phys_size;
    std::uint32_t palette_registers = 0;
    std::array<std::int32_t, kColourInfoValues> colour_info{};
    std::uint32_t pixel_density = 0;
    std::uint32_t primary_order = 0;
    std::uint32_t halftone_pattern_size = 0;
    std::uint32_t halftone_output_format = 0;
    std::uint32_t halftone_flags = 0;
};

// A font description: five 32-bit values, eight bytes, a face name of 32 UTF-16 characters.
struct LogFont {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strike_out = 0;
    std::uint8_t char_set = 0;
    std::uint8_t out_precision = 0;
    std::uint8_t clip_precision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitch_and_family = 0;
    std::u16string face_name;  // at most 31 characters are kept
};

struct DevInfo {
    std::uint32_t graphics_caps = 0;
    LogFont default_font;
    LogFont ansi_variable_font;
    LogFont ansi_fixed_font;
    std::uint32_t font_count = 0;
    std::uint32_t dither_format = 0;
    std::uint16_t dither_cx = 0;
    std::uint16_t dither_cy = 0;
    PaletteHandle palette = PaletteHandle::kNone;
    std::uint32_t graphics_caps2 = 0;
};

std::array<std::uint8_t, kGdiInfoSize> EncodeGdiInfo(const GdiInfo& info);
GdiInfo DecodeGdiInfo(std::span<const std::uint8_t, kGdiInfoSize> bytes);

void EncodeLogFont(const LogFont& font, std::span<std::uint8_t, kLogFontSize> bytes);
LogFont DecodeLogFont(std::span<const std::uint8_t, kLogFontSize> bytes);

std::array<std::uint8_t, kDevInfoSize> EncodeDevInfo(const DevInfo& info);
DevInfo DecodeDevInfo(std::span<const std::uint8_t, kDevInfoSize> bytes);

}  // namespace k7::ddi
