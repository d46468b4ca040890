// The dither table: for each dithering choice (none, coarse, fine, line art) the patterns
// used for graphics (A) and bitmaps (B) and their types, and the built-in gray matrix.
#pragma once

#include <cstdint>
#include <span>

namespace k7::render {

// Pattern types: 1 a threshold byte, 2 and 10 a list of 32 patterns of 8 bytes, 3 an 8 x 8
// threshold matrix, 4 a 16 x 16 threshold matrix.
struct DitherRow {
    std::span<const std::uint8_t> pattern_a;
    std::int32_t type_a;
    std::span<const std::uint8_t> pattern_b;
    std::int32_t type_b;
    std::int32_t code;
    std::int32_t string_id;
};

extern const DitherRow g_DitherList[4];

// The 8 x 8 matrix used for gray device modes, which take no row of the table.
extern const std::uint8_t kBuiltInGrayMatrix[64];
inline constexpr std::int32_t kBuiltInGrayType = 3;

// Bytes of a pattern of a type: 1, 256 (types 2 and 4), 64 (type 3), else 0.
std::int32_t RtgGetDitherSize(std::int32_t type);
// True for the types the driver dithers with itself (1 to 4 and 10).
bool DriverDithers(std::int32_t type);

}  // namespace k7::render
