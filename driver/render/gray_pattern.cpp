// Building gray patterns from threshold bytes, threshold matrices and pattern lists.
#include "driver/render/gray_pattern.h"

#include "driver/render/dither_table.h"

#include <algorithm>

namespace k7::render {

// The weights 5, 9 and 2 add up to 16, so the shift by 4 divides by their sum and the result stays
// in 0 to 255. For example, white 0x00FFFFFF gives (16 × 255) >> 4 = 255.
std::uint8_t GrayOf(std::uint32_t colour) {
    std::uint32_t r = colour & 0xFF;
    std::uint32_t g = (colour >> 8) & 0xFF;
    std::uint32_t b = (colour >> 16) & 0xFF;
    return static_cast<std::uint8_t>((5 * r + 9 * g + 2 * b) >> 4);
}

void CfgMakePhysPat(std::span<std::uint8_t, kGrayPatternSize> pattern, std::uint8_t gray,
                    std::span<const std::uint8_t> data, std::int32_t type) {
    // The pattern is cleared first, so data that is too short or an unknown type leaves a pattern
    // with no set bits. Type 10 is checked against the size of type 2, whose layout it shares.
    std::fill(pattern.begin(), pattern.end(), 0);
    if (static_cast<std::int32_t>(data.size()) < RtgGetDitherSize(type == 10 ? 2 : type)) return;
    switch (type) {
    case 1:
        std::fill(pattern.begin(), pattern.end(), gray < data[0] ? 0x00 : 0xFF);
        break;
    case 3:
        for (int r = 0; r < 8; ++r) {
            std::uint8_t row = 0xFF;
            for (int c = 0; c < 8; ++c) {
                // A bit is cleared where the gray is below its threshold. Each 8-dot row is
                // written to both bytes of words r and r + 8, which tiles the 8 × 8 matrix over 16
                // × 16. For example, r = 2 fills bytes 4, 5, 20 and 21.
                if (gray < data[8 * r + c]) row = static_cast<std::uint8_t>(row & ~(0x80 >> c));
            }
            for (int half : {r, r + 8}) pattern[2 * half] = pattern[2 * half + 1] = row;
        }
        break;
    case 4:
        for (int r = 0; r < 16; ++r) {
            std::uint8_t bytes[2] = {0xFF, 0xFF};
            for (int c = 0; c < 16; ++c) {
                // The column picks byte c / 8 and, within that byte, bit 7 - c % 8.
                if (gray < data[16 * r + c]) bytes[c / 8] = static_cast<std::uint8_t>(bytes[c / 8] & ~(0x80 >> (c % 8)));
            }
            pattern[2 * r] = bytes[0];
            pattern[2 * r + 1] = bytes[1];
        }
        break;
    case 2:
    case 10:
        if (gray == 255) {
            std::fill(pattern.begin(), pattern.end(), 0xFF);
            break;
        }
        // Grays are taken in groups of 8 that share one 8-byte block. For example, grays 16 to 23
        // all use data[16..23], and row r uses data[base + r % 8] in both of its bytes.
        for (int r = 0; r < 16; ++r) pattern[2 * r] = pattern[2 * r + 1] = data[(gray & ~7u) + r % 8];
        break;
    default:
        break;
    }
}

void FillGrayPatterns(std::span<std::uint8_t> slot, std::span<const std::uint8_t> data, std::int32_t type) {
    // The loop stops after gray 255 or when the next whole 32-byte pattern would not fit. For
    // example, a 100-byte slot gets grays 0 to 2 (96 bytes), and its last 4 bytes are left
    // untouched.
    for (std::size_t gray = 0; gray < 256 && (gray + 1) * kGrayPatternSize <= slot.size(); ++gray) {
        CfgMakePhysPat(slot.subspan(gray * kGrayPatternSize).first<kGrayPatternSize>(), static_cast<std::uint8_t>(gray),
                       data, type);
    }
}

}  // namespace k7::render
