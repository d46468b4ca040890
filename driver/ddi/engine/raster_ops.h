// Raster operations: ternary operations of pattern, source and destination bits, binary mixes
// of pen and destination, and which operands an operation reads.
#pragma once

#include <cstdint>

namespace k7::ddi {

// Common operations (both bytes of a four-operand code the same).
inline constexpr std::uint32_t kRopSourceCopy = 0xCCCC;
inline constexpr std::uint32_t kRopSourceAnd = 0x8888;
inline constexpr std::uint32_t kRopSourcePaint = 0xEEEE;
inline constexpr std::uint32_t kRopPatternCopy = 0xF0F0;
// Mixes: pen copied, destination kept.
inline constexpr std::uint32_t kMixCopyPen = 0x0D0D;
inline constexpr std::uint32_t kMixNop = 0x0B0B;

// Bit i of a ternary operation gives the result for pattern, source, destination bits
// p s d with i = 4p + 2s + d; applied to every bit of the three values at once.
inline std::uint32_t ApplyRop3(std::uint8_t rop3, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    // The copies are most of what is drawn.
    if (rop3 == 0xF0) return p;
    if (rop3 == 0xCC) return s;
    std::uint32_t result = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((rop3 >> i) & 1)) continue;
        result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return result;
}

inline bool RopReadsPattern(std::uint8_t rop3) { return ((rop3 >> 4) & 0x0F) != (rop3 & 0x0F); }
inline bool RopReadsSource(std::uint8_t rop3) { return ((rop3 >> 2) & 0x33) != (rop3 & 0x33); }
inline bool RopReadsDestination(std::uint8_t rop3) { return ((rop3 >> 1) & 0x55) != (rop3 & 0x55); }

inline bool ValidMix(std::uint32_t mix) { return (mix & 0xFF) >= 1 && (mix & 0xFF) <= 16; }

// The low byte of a valid mix, a code 1 to 16 (black, ..., copy pen 13, ..., white 16), as
// the ternary operation of pattern (the pen) and destination.
inline std::uint8_t MixToRop3(std::uint32_t mix) {
    const std::uint32_t code = mix & 0xFF;
    // Bit 2p + d of (code - 1) is the result for pen p and destination d.
    const std::uint32_t table = code - 1;
    std::uint8_t rop3 = 0;
    for (int i = 0; i < 8; ++i) {
        const int p = (i >> 2) & 1;
        const int d = i & 1;
        if ((table >> (2 * p + d)) & 1) rop3 = static_cast<std::uint8_t>(rop3 | 1 << i);
    }
    return rop3;
}

}  // namespace k7::ddi
