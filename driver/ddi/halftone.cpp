// Byte forms of the halftone description and the colour adjustment.
#include "driver/ddi/halftone.h"

#include "driver/ddi/byte_order.h"

namespace k7::ddi {

// Three 32-bit little-endian fields sit at offsets 0, 4 and 8, then 30 colour values from offset
// 12; 12 + 30 × 4 = 132 bytes. The colour values are read as signed.
HalftoneInfo DecodeHalftoneInfo(std::span<const std::uint8_t, kHalftoneInfoSize> bytes) {
    HalftoneInfo info;
    info.flags = LoadU32(bytes.data());
    info.pattern_size = LoadU32(bytes.data() + 4);
    info.pixel_density = LoadU32(bytes.data() + 8);
    for (std::size_t i = 0; i < kColourInfoValues; ++i)
        info.colour_info[i] = static_cast<std::int32_t>(LoadU32(bytes.data() + 12 + 4 * i));
    return info;
}

// This writes the same layout that DecodeHalftoneInfo reads, so a decode followed by an encode
// gives back the same 132 bytes.
void EncodeHalftoneInfo(const HalftoneInfo& info, std::span<std::uint8_t, kHalftoneInfoSize> bytes) {
    StoreU32(bytes.data(), info.flags);
    StoreU32(bytes.data() + 4, info.pattern_size);
    StoreU32(bytes.data() + 8, info.pixel_density);
    for (std::size_t i = 0; i < kColourInfoValues; ++i)
        StoreU32(bytes.data() + 12 + 4 * i, static_cast<std::uint32_t>(info.colour_info[i]));
}

// Twelve 16-bit little-endian values at offsets 2i: the first eight unsigned, the last four
// signed. The braced order must match ColourAdjustment's member order.
ColourAdjustment DecodeColourAdjustment(std::span<const std::uint8_t, kColourAdjustmentSize> bytes) {
    auto u = [&](int i) { return LoadU16(bytes.data() + 2 * i); };
    auto s = [&](int i) { return static_cast<std::int16_t>(u(i)); };
    return {u(0), u(1), u(2), u(3), u(4), u(5), u(6), u(7), s(8), s(9), s(10), s(11)};
}

// The order here must be the one DecodeColourAdjustment reads; signed fields are stored as their
// 16-bit two's-complement patterns.
void EncodeColourAdjustment(const ColourAdjustment& a, std::span<std::uint8_t, kColourAdjustmentSize> bytes) {
    const std::uint16_t values[12] = {a.size,
                                      a.flags,
                                      a.illuminant,
                                      a.red_gamma,
                                      a.green_gamma,
                                      a.blue_gamma,
                                      a.reference_black,
                                      a.reference_white,
                                      static_cast<std::uint16_t>(a.contrast),
                                      static_cast<std::uint16_t>(a.brightness),
                                      static_cast<std::uint16_t>(a.colourfulness),
                                      static_cast<std::uint16_t>(a.red_green_tint)};
    for (int i = 0; i < 12; ++i) StoreU16(bytes.data() + 2 * i, values[i]);
}

}  // namespace k7::ddi
