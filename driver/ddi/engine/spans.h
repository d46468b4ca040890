// Rows of pixel spans that a shape covers: polygons scan-converted by a fill rule, single
// pixels of lines, glyph ink; and painting them with a pattern and a raster operation.
#pragma once

#include "driver/ddi/engine/brush_source.h"
#include "driver/ddi/objects.h"
#include "driver/ddi/engine/pixels.h"

#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace k7::ddi {

struct PointD {
    double x = 0;
    double y = 0;
};
using Contour = std::vector<PointD>;

// The union of the spans added: each pixel is covered once, however often it was added.
class SpanSet {
public:
    using Span = std::pair<std::int32_t, std::int32_t>;  // x from first up to (not including) second

    void Add(std::int32_t y, std::int32_t x0, std::int32_t x1);
    // Sorted, merged spans of each row.
    const std::map<std::int32_t, std::vector<Span>>& Rows();
    // The bounding rectangle of what was added (empty when nothing was).
    Rect Bounds() const { return bounds_; }

private:
    std::map<std::int32_t, std::vector<Span>> rows_;
    Rect bounds_;
    bool merged_ = true;
};

// Adds the pixels inside `limit` whose centres lie inside the closed contours: an odd number
// of edges to the left (alternate), or a non-zero sum of edge directions (winding).
void ScanPolygons(std::span<const Contour> contours, bool winding, const Rect& limit, SpanSet& spans);

// Calls visit(x, y) for each pixel of the spans inside the target and the clip.
template <typename Visit>
void ForEachSpanPixel(const SurfaceObject& target, const ClipObject* clip, SpanSet& spans, Visit&& visit) {
    const auto& rows = spans.Rows();
    ForEachClipRect(target, clip, spans.Bounds(), [&](const Rect& r) {
        for (auto row = rows.lower_bound(r.top); row != rows.end() && row->first < r.bottom; ++row) {
            for (const auto& [x0, x1] : row->second) {
                for (std::int32_t x = std::max(x0, r.left); x < std::min(x1, r.right); ++x) visit(x, row->first);
            }
        }
    });
}

// Combines the pattern (nullptr: 0) with the target's pixels of the spans inside the clip by
// the ternary operation (the source operand is 0).
void PaintSpans(SurfaceObject& target, const ClipObject* clip, SpanSet& spans, std::uint8_t rop3,
                const BrushSource* pattern);

// Combines the pattern with the target's pixels inside area and the clip.
void PaintArea(SurfaceObject& target, const ClipObject* clip, const Rect& area, std::uint8_t rop3,
               const BrushSource* pattern);

}  // namespace k7::ddi
