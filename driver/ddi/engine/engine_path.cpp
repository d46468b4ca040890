// The engine's path routines: fill, stroke (one-pixel, styled and wide lines), stroke and
// fill, and line to.
#include "driver/ddi/engine/path_geometry.h"
#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/render.h"
#include "driver/ddi/engine/spans.h"

#include <cmath>
#include <optional>

namespace k7::ddi {
namespace {

// Where shapes are worth computing: the target inside the clip's bounds.
Rect Limit(const SurfaceObject& target, const ClipObject* clip) {
    // A null or trivial clip leaves the whole target; otherwise only the part inside the clip's
    // bounding rectangle counts.
    Rect limit = Bounds(target);
    if (clip && clip->complexity != ClipComplexity::kTrivial) limit = Intersect(limit, clip->bounds);
    return limit;
}

// Rounds halves upward: 2.5 gives 3 and -2.5 gives -2; the clamp to ±1e15 keeps the result inside
// the int64 range.
std::int64_t RoundToPixel(double v) { return static_cast<std::int64_t>(std::floor(std::clamp(v, -1e15, 1e15) + 0.5)); }

bool PaintShape(SurfaceObject& target, const ClipObject* clip, SpanSet& spans, BrushObject* brush,
                const Point* brush_origin, std::uint32_t mix) {
    // When the raster operation does not read a pattern, the brush is not used and may be null;
    // otherwise an unusable brush refuses the call before anything is painted.
    const std::uint8_t rop3 = MixToRop3(mix);
    if (!RopReadsPattern(rop3)) {
        PaintSpans(target, clip, spans, rop3, nullptr);
        return true;
    }
    if (!BrushSource::Usable(brush)) return Refuse();
    const BrushSource pattern(*brush, brush_origin);
    PaintSpans(target, clip, spans, rop3, &pattern);
    return true;
}

// Each flattened figure becomes one contour; the fill rule is winding when kFillWinding is set,
// alternate otherwise.
void FillSpans(const PathObject& path, std::uint32_t options, const Rect& limit, SpanSet& spans) {
    std::vector<Contour> contours;
    for (Polyline& figure : FlattenPath(path)) contours.push_back(std::move(figure.points));
    ScanPolygons(contours, (options & kFillWinding) != 0, limit, spans);
}

void StrokeSpans(const PathObject& path, const TransformObject* transform, const LineAttributes* line,
                 const Rect& limit, SpanSet& spans) {
    // The scale is the square root of the transform's absolute determinant: m11=2, m22=8 with no
    // shear gives 4, so a line width of 1.5 becomes 6 pixels.
    const LineStyle style(line);
    const double scale =
        transform ? std::sqrt(std::fabs(transform->m11 * transform->m22 - transform->m12 * transform->m21)) : 1.0;
    const double width = line ? line->width * scale : 1.0;
    // Only geometric lines wider than one pixel are outlined; null attributes, cosmetic lines and
    // widths up to 1 take the one-pixel path below.
    if (line && (line->flags & kLineGeometric) && width > 1.0) {
        // Outlines go into the spans a batch at a time, however many dashes there are.
        constexpr std::size_t kBatch = 4096;
        std::vector<Contour> outlines;
        for (const Polyline& figure : FlattenPath(path)) {
            ForEachDash(figure, style, limit, width, [&](const Polyline& dash) {
                WideLineOutlines(dash, width, line->join, line->cap, line->miter_limit, outlines);
                if (outlines.size() >= kBatch) {
                    ScanPolygons(outlines, true, limit, spans);
                    outlines.clear();
                }
            });
        }
        // The last partial batch still has to be scanned; outlines use the winding rule, as
        // FillSpans does when kFillWinding is set.
        ScanPolygons(outlines, true, limit, spans);
        return;
    }
    // One-pixel lines: each segment up to its end point, which the next one starts from.
    for (const Polyline& figure : FlattenPath(path)) {
        // The style position carries on from one segment to the next within a figure and starts
        // again at 0 for each new figure.
        std::uint64_t position = 0;
        const std::size_t n = figure.points.size();
        // A closed figure has one more segment, from its last point back to the first through the
        // (i + 1) % n wrap; the n > 1 test stops figures of zero or one point, for which n - 1
        // would underflow.
        const std::size_t segments = figure.closed ? n : n - 1;
        for (std::size_t i = 0; i < segments && n > 1; ++i) {
            const PointD a = figure.points[i];
            const PointD b = figure.points[(i + 1) % n];
            CosmeticLine(RoundToPixel(a.x), RoundToPixel(a.y), RoundToPixel(b.x), RoundToPixel(b.y), style, position,
                         limit, spans);
        }
    }
}

}  // namespace

// Needs one of the two fill-rule flags; a target that is not drawable gives false without going
// through Refuse.
bool FillPath(SurfaceObject* target, PathObject* path, ClipObject* clip, BrushObject* brush, const Point* brush_origin,
              std::uint32_t mix, std::uint32_t options) {
    if (!DrawableTarget(target)) return false;
    if (!path || !ValidMix(mix) || !(options & (kFillAlternate | kFillWinding))) return Refuse();
    SpanSet spans;
    FillSpans(*path, options, Limit(*target, clip), spans);
    return PaintShape(*target, clip, spans, brush, brush_origin, mix);
}

bool StrokePath(SurfaceObject* target, PathObject* path, ClipObject* clip, TransformObject* transform,
                BrushObject* brush, const Point* brush_origin, LineAttributes* line, std::uint32_t mix) {
    if (!DrawableTarget(target)) return false;
    if (!path || !ValidMix(mix)) return Refuse();
    SpanSet spans;
    StrokeSpans(*path, transform, line, Limit(*target, clip), spans);
    return PaintShape(*target, clip, spans, brush, brush_origin, mix);
}

// Both span sets are worked out before anything is painted; the fill goes down first and the
// stroke over it with its own brush, and the stroke is painted only if the fill succeeded.
bool StrokeAndFillPath(SurfaceObject* target, PathObject* path, ClipObject* clip, TransformObject* transform,
                       BrushObject* stroke_brush, LineAttributes* line, BrushObject* fill_brush,
                       const Point* brush_origin, std::uint32_t mix, std::uint32_t options) {
    if (!DrawableTarget(target)) return false;
    if (!path || !ValidMix(mix) || !(options & (kFillAlternate | kFillWinding))) return Refuse();
    const Rect limit = Limit(*target, clip);
    SpanSet fill;
    FillSpans(*path, options, limit, fill);
    SpanSet stroke;
    StrokeSpans(*path, transform, line, limit, stroke);
    return PaintShape(*target, clip, fill, fill_brush, brush_origin, mix) &&
           PaintShape(*target, clip, stroke, stroke_brush, brush_origin, mix);
}

// The unnamed rectangle is not used; the line takes the default style and no brush origin.
bool LineTo(SurfaceObject* target, ClipObject* clip, BrushObject* brush, std::int32_t x1, std::int32_t y1,
            std::int32_t x2, std::int32_t y2, const Rect*, std::uint32_t mix) {
    if (!DrawableTarget(target)) return false;
    if (!ValidMix(mix)) return Refuse();
    SpanSet spans;
    std::uint64_t position = 0;
    CosmeticLine(x1, y1, x2, y2, LineStyle(nullptr), position, Limit(*target, clip), spans);
    return PaintShape(*target, clip, spans, brush, nullptr, mix);
}

}  // namespace k7::ddi
