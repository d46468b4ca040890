// Gray patterns: the 32-byte, 16 x 16 one-bit pattern of a gray value (a set bit is white),
// built from a dither pattern, and the gray value of a colour.
#pragma once

#include <cstdint>
#include <span>

namespace k7::render {

inline constexpr std::size_t kGrayPatternSize = 32;

// (5 R + 9 G + 2 B) >> 4 of a colour 0x00BBGGRR.
std::uint8_t GrayOf(std::uint32_t colour);

// Row r of the pattern is the 16-bit little-endian word at bytes 2r, 2r + 1: the first byte
// holds the left 8 pixels, bit 7 leftmost. `data` must hold RtgGetDitherSize(type) bytes.
void CfgMakePhysPat(std::span<std::uint8_t, kGrayPatternSize> pattern, std::uint8_t gray,
                    std::span<const std::uint8_t> data, std::int32_t type);

// The patterns of grays 0 to 255 in gray order (256 x 32 bytes).
void FillGrayPatterns(std::span<std::uint8_t> slot, std::span<const std::uint8_t> data, std::int32_t type);

}  // namespace k7::render
