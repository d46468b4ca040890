// Pixel access to engine bitmaps of every format, rectangle arithmetic, and the walk over
// the parts of an area that a clip region lets through.
#pragma once

#include "driver/ddi/engine/engine.h"
#include "driver/ddi/objects.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace k7::ddi {

__extension__ using Wide = __int128;

// a * b / c rounded down, for a, b >= 0 and c > 0, without overflow.
inline std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    return static_cast<std::int64_t>(static_cast<Wide>(a) * b / c);
}

inline Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

inline Rect Bounds(const SurfaceObject& s) { return {0, 0, s.size.cx, s.size.cy}; }

inline bool HasBits(const SurfaceObject* s) { return s && s->type == SurfaceType::kBitmap && s->bits; }

// A target the engine can draw on; else false with error 87 (none) or 50 (no bits).
inline bool DrawableTarget(const SurfaceObject* target) {
    if (!target) {
        SetLastError(kErrorInvalidParameter);
        return false;
    }
    if (!HasBits(target)) {
        SetLastError(kErrorNotSupported);
        return false;
    }
    return true;
}

inline bool Refuse() {
    SetLastError(kErrorInvalidParameter);
    return false;
}

// The pixel value at x, y (inside the bitmap): an index, or a colour word with alpha.
inline std::uint32_t GetPixel(const SurfaceObject& s, std::int32_t x, std::int32_t y) {
    const std::uint8_t* row = s.bits + static_cast<std::int64_t>(y) * s.stride;
    switch (s.format) {
        case BitmapFormat::kOneBit:
            return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case BitmapFormat::kEightBit:
            return row[x];
        case BitmapFormat::kTwentyFourBit: {
            const std::uint8_t* p = row + 3 * static_cast<std::int64_t>(x);
            return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
        }
        case BitmapFormat::kThirtyTwoBit: {
            const std::uint8_t* p = row + 4 * static_cast<std::int64_t>(x);
            return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        }
    }
    return 0;
}

// Eight bits of a one-bit row from bit position `at` on (bit 7 of a byte first). The
// caller makes sure the bytes at at / 8 and, unless at is a multiple of 8, the one after
// lie in the row.
inline std::uint8_t EightBitsAt(const std::uint8_t* row, std::int64_t at) {
    const std::uint8_t* p = row + (at >> 3);
    const int shift = static_cast<int>(at & 7);
    return shift ? static_cast<std::uint8_t>(p[0] << shift | p[1] >> (8 - shift)) : p[0];
}

inline void SetPixel(SurfaceObject& s, std::int32_t x, std::int32_t y, std::uint32_t v) {
    std::uint8_t* row = s.bits + static_cast<std::int64_t>(y) * s.stride;
    switch (s.format) {
        case BitmapFormat::kOneBit: {
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
            row[x >> 3] = static_cast<std::uint8_t>((v & 1) ? row[x >> 3] | bit : row[x >> 3] & ~bit);
            return;
        }
        case BitmapFormat::kEightBit:
            row[x] = static_cast<std::uint8_t>(v);
            return;
        case BitmapFormat::kTwentyFourBit:
            for (int i = 0; i < 3; ++i)
                row[3 * static_cast<std::int64_t>(x) + i] = static_cast<std::uint8_t>(v >> (8 * i));
            return;
        case BitmapFormat::kThirtyTwoBit:
            for (int i = 0; i < 4; ++i)
                row[4 * static_cast<std::int64_t>(x) + i] = static_cast<std::uint8_t>(v >> (8 * i));
            return;
    }
}

// A bitmap of the engine's own for intermediate results, filled with zeros.
struct LocalBitmap {
    LocalBitmap(Size size, BitmapFormat format, std::uint32_t halftone_pattern)
        : bits(static_cast<std::size_t>(AlignedStride(size.cx, format) * size.cy)) {
        surface.format = format;
        surface.size = size;
        surface.stride = static_cast<std::int32_t>(AlignedStride(size.cx, format));
        surface.bits = bits.data();
        surface.bits_size = bits.size();
        surface.halftone_pattern = halftone_pattern;
    }
    LocalBitmap(const LocalBitmap&) = delete;
    LocalBitmap& operator=(const LocalBitmap&) = delete;
    std::vector<std::uint8_t> bits;
    SurfaceObject surface;
};

// The bits a pixel value of the format has: 0x1, 0xFF, 0xFFFFFF or 0xFFFFFFFF.
inline std::uint32_t PixelMask(BitmapFormat format) {
    constexpr std::uint32_t kMasks[] = {0x1, 0xFF, 0xFFFFFF, 0xFFFFFFFF};
    return kMasks[static_cast<std::size_t>(format)];
}

// Calls draw(rect) for each non-empty part of `area` inside the target and the clip, taking
// the clip's rectangles in batches as the driver would.
template <typename Draw>
void ForEachClipRect(const SurfaceObject& target, const ClipObject* clip, const Rect& area, Draw&& draw) {
    const Rect inside = Intersect(area, Bounds(target));
    if (inside.Empty()) return;
    if (!clip || clip->complexity == ClipComplexity::kTrivial) {
        draw(inside);
        return;
    }
    std::array<Rect, 20> batch;
    for (std::size_t start = 0;;) {
        const std::size_t n = EnumerateClip(*clip, start, batch);
        if (n == 0) break;
        for (std::size_t i = 0; i < n; ++i) {
            const Rect part = Intersect(Intersect(batch[i], clip->bounds), inside);
            if (!part.Empty()) draw(part);
        }
        start += n;
    }
}

}  // namespace k7::ddi
