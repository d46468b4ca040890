// The engine's parallelogram blit: each target pixel inside the parallelogram takes the
// source pixel its centre maps back to.
#include "driver/ddi/engine/colour_map.h"
#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/render.h"
#include "driver/ddi/engine/spans.h"

#include <cmath>

namespace k7::ddi {

// The three corners are given in sixteenths of a pixel; the fourth is p1 + p2 - p0, e.g. p0=(0,0),
// p1=(10,0), p2=(0,5) give p3=(10,5).
bool PlgBlt(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
            ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* halftone_origin,
            const PointFix* parallelogram, const Rect* source_rect, const Point* mask_point, std::uint32_t mode) {
    if (!DrawableTarget(target)) return false;
    if (!HasBits(source) || !parallelogram || !source_rect || source_rect->Empty() || source_rect->left < 0 ||
        source_rect->top < 0 || source_rect->right > source->size.cx || source_rect->bottom > source->size.cy ||
        mode < kStretchBlackOnWhite || mode > kStretchHalftone ||
        (mask && (!HasBits(mask) || mask->format != BitmapFormat::kOneBit || !mask_point)))
        return Refuse();
    // A value of 160 sixteenths becomes 10.0 pixels.
    auto pixels = [](const PointFix& p) { return PointD{p.x / 16.0, p.y / 16.0}; };
    const PointD p0 = pixels(parallelogram[0]);
    const PointD p1 = pixels(parallelogram[1]);
    const PointD p2 = pixels(parallelogram[2]);
    const PointD p3{p1.x + p2.x - p0.x, p1.y + p2.y - p0.y};
    const PointD e1{p1.x - p0.x, p1.y - p0.y};
    const PointD e2{p2.x - p0.x, p2.y - p0.y};
    // The cross product of the two edges is twice the area of the triangle they span; near zero
    // the call succeeds without painting anything.
    const double det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-9) return true;  // a line has no inside

    Rect limit = Bounds(*target);
    if (clip && clip->complexity != ClipComplexity::kTrivial) limit = Intersect(limit, clip->bounds);
    SpanSet spans;
    // The corners are listed in the order p0, p1, p3, p2 so the outline goes round the
    // parallelogram instead of crossing itself.
    const Contour outline{p0, p1, p3, p2};
    ScanPolygons({&outline, 1}, true, limit, spans);

    const Rect& src = *source_rect;
    const double sw = src.right - src.left;
    const double sh = src.bottom - src.top;
    const TargetColours target_colours(target->format, xlate);
    const SourceColours source_colours(source->format, xlate, target_colours);
    const Halftone halftone(target_colours, target->halftone_pattern, adjustment,
                            halftone_origin ? *halftone_origin : Point{});
    ForEachSpanPixel(*target, clip, spans, [&](std::int32_t x, std::int32_t y) {
        const double dx = x + 0.5 - p0.x;
        const double dy = y + 0.5 - p0.y;
        // u and v solve centre = p0 + u·e1 + v·e2. With the corners above, pixel (4,2) has its
        // centre at (4.5,2.5); det=50 gives u=0.45 and v=0.5, so a source 20 pixels wide gives sx
        // = src.left + 9.
        const double u = (dx * e2.y - dy * e2.x) / det;
        const double v = (e1.x * dy - e1.y * dx) / det;
        // The clamp holds edge pixels, whose centres can map just outside [0,1), on the first or
        // last source row or column.
        const auto sx = static_cast<std::int32_t>(std::clamp(std::floor(u * sw), 0.0, sw - 1)) + src.left;
        const auto sy = static_cast<std::int32_t>(std::clamp(std::floor(v * sh), 0.0, sh - 1)) + src.top;
        // The mask is read at mask_point plus the source pixel's offset inside source_rect; a
        // position outside the mask or a zero bit leaves the target pixel as it was.
        if (mask) {
            const std::int64_t mx = static_cast<std::int64_t>(mask_point->x) + (sx - src.left);
            const std::int64_t my = static_cast<std::int64_t>(mask_point->y) + (sy - src.top);
            if (mx < 0 || my < 0 || mx >= mask->size.cx || my >= mask->size.cy ||
                !GetPixel(*mask, static_cast<std::int32_t>(mx), static_cast<std::int32_t>(my)))
                return;
        }
        const std::uint32_t pixel = GetPixel(*source, sx, sy);
        // Only halftone mode dithers; the other three modes all translate the single sampled
        // pixel.
        SetPixel(*target, x, y,
                 mode == kStretchHalftone ? halftone.At(x, y, source_colours.ColourOf(pixel))
                                          : source_colours.ToTarget(pixel));
    });
    return true;
}

}  // namespace k7::ddi
