// The engine's copy of bitmaps, clip enumeration and colour translation.
#include "driver/ddi/engine/engine.h"
#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/render.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace k7::ddi {
namespace {

int Distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int x = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        d += x * x;
    }
    return d;
}

// One row of a one-bit target from a one-bit source: whole target bytes eight bits at a
// time, the partial bytes at either end bit by bit. Each source bit b becomes map[b].
void CopyBitRow(std::uint8_t* dst, const std::uint8_t* src, std::int32_t left, std::int32_t right, std::int64_t dx,
                const std::uint32_t map[2]) {
    const auto ones = static_cast<std::uint8_t>(map[1] & 1 ? 0xFF : 0);
    const auto zeros = static_cast<std::uint8_t>(map[0] & 1 ? 0xFF : 0);
    auto one_bit = [&](std::int32_t x) {
        const std::int64_t sx = x + dx;
        const std::uint32_t value = map[(src[sx >> 3] >> (7 - (sx & 7))) & 1];
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
        dst[x >> 3] = static_cast<std::uint8_t>((value & 1) ? dst[x >> 3] | bit : dst[x >> 3] & ~bit);
    };
    // Where source and target bytes line up, a partial byte at either end is one masked
    // byte: the source byte holding those bits lies in the row.
    auto part_byte = [&](std::int32_t from, std::int32_t to) {
        const auto mask = static_cast<std::uint8_t>((0xFF >> (from & 7)) & (0xFF << (7 - ((to - 1) & 7))));
        const std::uint8_t b = src[(from + dx) >> 3];
        const auto value = static_cast<std::uint8_t>((b & ones) | (~b & zeros));
        dst[from >> 3] = static_cast<std::uint8_t>((dst[from >> 3] & ~mask) | (value & mask));
    };
    const bool aligned = ((left + dx) & 7) == (left & 7);
    std::int32_t x = left;
    if (aligned && (x & 7) && x < right) {
        const std::int32_t stop = std::min(right, (x | 7) + 1);
        part_byte(x, stop);
        x = stop;
    }
    for (; x < right && (x & 7); ++x) one_bit(x);
    const std::int32_t whole_end = x + (right - x) / 8 * 8;
    if (aligned && whole_end < right) {
        part_byte(whole_end, right);
        right = whole_end;
    }
    if (((x + dx) & 7) == 0) {
        // Source and target bytes line up: byte for byte, through the map.
        std::uint8_t* to = dst + (x >> 3);
        const std::uint8_t* from = src + ((x + dx) >> 3);
        const std::size_t n = static_cast<std::size_t>((whole_end - x) / 8);
        if (ones == 0xFF && zeros == 0) {
            std::memcpy(to, from, n);
        } else {
            const std::uint64_t ones8 = 0x0101010101010101u * ones, zeros8 = 0x0101010101010101u * zeros;
            std::size_t i = 0;
            for (; i + 8 <= n; i += 8) {
                std::uint64_t w;
                std::memcpy(&w, from + i, 8);
                w = (w & ones8) | (~w & zeros8);
                std::memcpy(to + i, &w, 8);
            }
            for (; i < n; ++i) to[i] = static_cast<std::uint8_t>((from[i] & ones) | (~from[i] & zeros));
        }
        x = whole_end;
    }
    for (; x < whole_end; x += 8) {
        const std::uint8_t b = EightBitsAt(src, x + dx);
        dst[x >> 3] = static_cast<std::uint8_t>((b & ones) | (~b & zeros));
    }
    for (; x < right; ++x) one_bit(x);
}

void CopyRect(SurfaceObject* target, const SurfaceObject* source, const ColourTranslation* xlate, const Rect& r,
              std::int64_t dx, std::int64_t dy) {
    const std::uint32_t map[2] = {xlate ? xlate->Translate(0) : 0, xlate ? xlate->Translate(1) : 1};
    const bool one_bit = target->format == BitmapFormat::kOneBit;
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* src = source->bits + (y + dy) * source->stride;
        std::uint8_t* dst = target->bits + static_cast<std::int64_t>(y) * target->stride;
        if (one_bit) {
            CopyBitRow(dst, src, r.left, r.right, dx, map);
            continue;
        }
        for (std::int32_t x = r.left; x < r.right; ++x) {
            const std::int64_t sx = x + dx;
            dst[x] = static_cast<std::uint8_t>(map[(src[sx >> 3] >> (7 - (sx & 7))) & 1]);
        }
    }
}

}  // namespace

std::size_t EnumerateClip(const ClipObject& clip, std::size_t start, std::span<Rect> batch) {
    std::span<const Rect> all;
    if (clip.complexity == ClipComplexity::kRect) all = std::span<const Rect>(&clip.bounds, 1);
    else if (clip.complexity == ClipComplexity::kComplex) all = clip.rects;
    if (start >= all.size()) return 0;
    std::size_t n = std::min(batch.size(), all.size() - start);
    std::copy_n(all.begin() + static_cast<std::ptrdiff_t>(start), n, batch.begin());
    return n;
}

ColourTranslation TranslationTo(std::span<const std::uint32_t> source_palette, PaletteHandle target) {
    std::vector<std::uint32_t> colours = PaletteColours(target);
    ColourTranslation xlate;
    xlate.source_palette.assign(source_palette.begin(), source_palette.end());
    xlate.target_palette = colours;
    for (std::uint32_t colour : source_palette) {
        std::uint32_t best = 0;
        int best_distance = std::numeric_limits<int>::max();
        for (std::uint32_t i = 0; i < colours.size(); ++i) {
            int d = Distance(colour, colours[i]);
            if (d < best_distance) {
                best = i;
                best_distance = d;
            }
        }
        xlate.table.push_back(best);
    }
    return xlate;
}

bool CopyBits(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
              const Rect& target_rect, const Point& source_point) {
    if (!target || !source || !target->bits || !source->bits) {
        SetLastError(kErrorNotSupported);
        return false;
    }
    if (source->format != BitmapFormat::kOneBit || !Indexed(target->format))
        return BitBlt(target, source, nullptr, clip, xlate, &target_rect, &source_point, nullptr, nullptr, nullptr,
                      kRopSourceCopy);
    // Offsets from target to source coordinates; the source's extent bounds the target rect.
    std::int64_t dx = static_cast<std::int64_t>(source_point.x) - target_rect.left;
    std::int64_t dy = static_cast<std::int64_t>(source_point.y) - target_rect.top;
    auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    Rect area = Intersect(target_rect, {0, 0, target->size.cx, target->size.cy});
    area = Intersect(area, {clamp(-dx), clamp(-dy), clamp(source->size.cx - dx), clamp(source->size.cy - dy)});
    if (area.Empty()) return true;
    if (!clip || clip->complexity == ClipComplexity::kTrivial) {
        CopyRect(target, source, xlate, area, dx, dy);
        return true;
    }
    Rect batch[20];
    for (std::size_t start = 0;;) {
        std::size_t n = EnumerateClip(*clip, start, batch);
        if (n == 0) break;
        for (std::size_t i = 0; i < n; ++i) {
            Rect part = Intersect(Intersect(batch[i], clip->bounds), area);
            if (!part.Empty()) CopyRect(target, source, xlate, part, dx, dy);
        }
        start += n;
    }
    return true;
}

}  // namespace k7::ddi
