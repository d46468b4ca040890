// The engine's stretch blit in its four modes, and stretch blit with a raster operation.
#include "driver/ddi/engine/colour_map.h"
#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/render.h"

#include <optional>
#include <vector>

namespace k7::ddi {
namespace {

// Source pixels [first, second) that one target pixel covers along one axis.
using Range = std::pair<std::int32_t, std::int32_t>;

// For target positions [from, to) of a target extent `target_size` starting at `target_start`
// (mirrored when asked), the source ranges within [source_start, source_start + source_size).
std::vector<Range> AxisRanges(std::int32_t from, std::int32_t to, std::int64_t target_start, std::int64_t target_size,
                              bool mirrored, std::int64_t source_start, std::int64_t source_size) {
    // For each target position i is its offset from target_start, flipped when mirrored; the
    // source span is i and i + 1 scaled by source_size / target_size through MulDiv. For source 8
    // over target 4, i=1 gives [2,4); mirrored, i=0 becomes 3 and gives [6,8).
    std::vector<Range> ranges;
    ranges.reserve(static_cast<std::size_t>(to - from));
    for (std::int64_t x = from; x < to; ++x) {
        std::int64_t i = x - target_start;
        if (mirrored) i = target_size - 1 - i;
        std::int64_t first = MulDiv(i, source_size, target_size);
        std::int64_t last = MulDiv(i + 1, source_size, target_size);
        // When the image is enlarged, both ends can land on the same source pixel, so each target
        // pixel still covers at least one.
        if (last <= first) last = first + 1;
        ranges.emplace_back(static_cast<std::int32_t>(source_start + first),
                            static_cast<std::int32_t>(source_start + last));
    }
    return ranges;
}

// True when inner lies wholly inside a surface of size outer whose origin is (0,0).
bool Inside(const Rect& inner, Size outer) {
    return inner.left >= 0 && inner.top >= 0 && inner.right <= outer.cx && inner.bottom <= outer.cy;
}

}  // namespace

// A target rectangle with right < left or bottom < top mirrors that axis. Drawing is limited to
// the normalised rectangle inside the target and the clip bounds, and an empty result succeeds
// without painting anything.
bool StretchBlt(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
                ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* halftone_origin,
                const Rect* target_rect, const Rect* source_rect, const Point* mask_point, std::uint32_t mode) {
    if (!DrawableTarget(target)) return false;
    if (!HasBits(source) || !target_rect || !source_rect || mode < kStretchBlackOnWhite || mode > kStretchHalftone ||
        source_rect->Empty() || !Inside(*source_rect, source->size) ||
        (mask && (!HasBits(mask) || mask->format != BitmapFormat::kOneBit || !mask_point)))
        return Refuse();
    const Rect& src = *source_rect;
    const bool mirror_x = target_rect->right < target_rect->left;
    const bool mirror_y = target_rect->bottom < target_rect->top;
    const Rect dst{std::min(target_rect->left, target_rect->right), std::min(target_rect->top, target_rect->bottom),
                   std::max(target_rect->left, target_rect->right), std::max(target_rect->top, target_rect->bottom)};
    Rect visible = Intersect(dst, Bounds(*target));
    if (clip && clip->complexity != ClipComplexity::kTrivial) visible = Intersect(visible, clip->bounds);
    if (visible.Empty()) return true;

    const std::int64_t dw = static_cast<std::int64_t>(dst.right) - dst.left;
    const std::int64_t dh = static_cast<std::int64_t>(dst.bottom) - dst.top;
    // Ranges are built only for the visible columns and rows and are indexed from visible.left and
    // visible.top.
    const std::vector<Range> columns =
        AxisRanges(visible.left, visible.right, dst.left, dw, mirror_x, src.left, src.right - src.left);
    const std::vector<Range> rows =
        AxisRanges(visible.top, visible.bottom, dst.top, dh, mirror_y, src.top, src.bottom - src.top);

    const TargetColours target_colours(target->format, xlate);
    const SourceColours source_colours(source->format, xlate, target_colours);
    const Halftone halftone(target_colours, target->halftone_pattern, adjustment,
                            halftone_origin ? *halftone_origin : Point{});
    // The mask is read once per target pixel, at the first source pixel of its ranges; a position
    // outside the mask or a zero bit skips that pixel.
    auto masked_out = [&](std::int32_t sx, std::int32_t sy) {
        if (!mask) return false;
        const std::int64_t mx = static_cast<std::int64_t>(mask_point->x) + (sx - src.left);
        const std::int64_t my = static_cast<std::int64_t>(mask_point->y) + (sy - src.top);
        return mx < 0 || my < 0 || mx >= mask->size.cx || my >= mask->size.cy ||
               !GetPixel(*mask, static_cast<std::int32_t>(mx), static_cast<std::int32_t>(my));
    };
    // The value of one target pixel from the source pixels it covers.
    auto value = [&](std::int32_t x, std::int32_t y, const Range& cols, const Range& lines) -> std::uint32_t {
        // Colour-on-colour always takes the first covered pixel, as any non-halftone mode does
        // when only one pixel is covered. Halftone averages every covered pixel with rounding,
        // e.g. red sums of 5 over 2 pixels give (5 + 1) / 2 = 3, and then dithers at the target
        // position.
        const bool single = cols.second - cols.first == 1 && lines.second - lines.first == 1;
        if (mode == kStretchColourOnColour || (single && mode != kStretchHalftone))
            return source_colours.ToTarget(GetPixel(*source, cols.first, lines.first));
        if (mode == kStretchHalftone) {
            std::uint64_t r = 0, g = 0, b = 0, n = 0;
            for (std::int32_t sy = lines.first; sy < lines.second; ++sy) {
                for (std::int32_t sx = cols.first; sx < cols.second; ++sx) {
                    const std::uint32_t c = source_colours.ColourOf(GetPixel(*source, sx, sy));
                    r += Red(c), g += Green(c), b += Blue(c), ++n;
                }
            }
            auto mean = [n](std::uint64_t v) { return static_cast<std::uint32_t>((v + n / 2) / n); };
            return halftone.At(x, y, Rgb(mean(r), mean(g), mean(b)));
        }
        // Black-on-white ANDs every covered colour into white, so a black pixel anywhere in the
        // range gives black; white-on-black ORs them into black. The result is matched to the
        // nearest target colour.
        std::uint32_t combined = mode == kStretchBlackOnWhite ? 0xFFFFFF : 0;
        for (std::int32_t sy = lines.first; sy < lines.second; ++sy) {
            for (std::int32_t sx = cols.first; sx < cols.second; ++sx) {
                const std::uint32_t c = source_colours.ColourOf(GetPixel(*source, sx, sy));
                combined = mode == kStretchBlackOnWhite ? combined & c : combined | c;
            }
        }
        return target_colours.Nearest(combined);
    };
    // Only the parts of the visible rectangle that the clip lets through are visited.
    ForEachClipRect(*target, clip, visible, [&](const Rect& r) {
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            const Range& lines = rows[static_cast<std::size_t>(y - visible.top)];
            for (std::int32_t x = r.left; x < r.right; ++x) {
                const Range& cols = columns[static_cast<std::size_t>(x - visible.left)];
                if (masked_out(cols.first, lines.first)) continue;
                SetPixel(*target, x, y, value(x, y, cols, lines));
            }
        }
    });
    return true;
}

// The low byte of rop4 is the foreground rop3 and the next byte the background one. If neither
// reads the source and they are equal, the call becomes a pattern-only BitBlt over the normalised
// rectangle; differing bytes need a mask.
bool StretchBltROP(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
                   ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* halftone_origin,
                   const Rect* target_rect, const Rect* source_rect, const Point* mask_point, std::uint32_t mode,
                   BrushObject* brush, std::uint32_t rop4) {
    if (!DrawableTarget(target)) return false;
    if (!target_rect) return Refuse();
    const auto fore = static_cast<std::uint8_t>(rop4 & 0xFF);
    const auto back = static_cast<std::uint8_t>((rop4 >> 8) & 0xFF);
    const Rect dst{std::min(target_rect->left, target_rect->right), std::min(target_rect->top, target_rect->bottom),
                   std::max(target_rect->left, target_rect->right), std::max(target_rect->top, target_rect->bottom)};
    if (!RopReadsSource(fore) && !RopReadsSource(back) && fore == back)
        return BitBlt(target, nullptr, nullptr, clip, nullptr, &dst, nullptr, nullptr, brush, halftone_origin, rop4);
    if (!HasBits(source) || !source_rect || (fore != back && !mask)) return Refuse();
    Rect visible = Intersect(dst, Bounds(*target));
    if (clip && clip->complexity != ClipComplexity::kTrivial) visible = Intersect(visible, clip->bounds);
    if (visible.Empty()) return true;

    // The stretched source (and mask) over the visible part, in the target's values.
    const Size size{visible.right - visible.left, visible.bottom - visible.top};
    const Rect shifted{target_rect->left - visible.left, target_rect->top - visible.top,
                       target_rect->right - visible.left, target_rect->bottom - visible.top};
    LocalBitmap stretched(size, target->format, target->halftone_pattern);
    const Point origin = halftone_origin ? *halftone_origin : Point{};
    // The halftone origin is moved by the same amount so that the dither lines up with where the
    // pixels land on the target.
    const Point shifted_origin{origin.x - visible.left, origin.y - visible.top};
    if (!StretchBlt(&stretched.surface, source, nullptr, nullptr, xlate, adjustment, &shifted_origin, &shifted,
                    source_rect, nullptr, mode))
        return false;
    std::optional<LocalBitmap> stretched_mask;
    if (mask) {
        if (!mask_point) return Refuse();
        // The mask area starts at mask_point and has the size of source_rect; it is stretched
        // pixel for pixel into one-bit form with no colour translation.
        const Rect mask_rect{mask_point->x, mask_point->y, mask_point->x + (source_rect->right - source_rect->left),
                             mask_point->y + (source_rect->bottom - source_rect->top)};
        stretched_mask.emplace(size, BitmapFormat::kOneBit, target->halftone_pattern);
        if (!StretchBlt(&stretched_mask->surface, mask, nullptr, nullptr, nullptr, nullptr, nullptr, &shifted,
                        &mask_rect, nullptr, kStretchColourOnColour))
            return false;
    }
    // Both bitmaps already match the visible rectangle and are in the target's values, so they are
    // read from (0,0) with no translation while rop4 combines them with the brush.
    const Point zero{};
    return BitBlt(target, &stretched.surface, stretched_mask ? &stretched_mask->surface : nullptr, clip, nullptr,
                  &visible, &zero, &zero, brush, halftone_origin, rop4);
}

}  // namespace k7::ddi
