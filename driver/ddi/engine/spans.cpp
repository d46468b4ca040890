// Span sets, scan conversion of polygons with pixel-centre sampling, and painting spans.
#include "driver/ddi/engine/spans.h"

#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/raster_ops.h"

#include <algorithm>
#include <cmath>

namespace k7::ddi {
namespace {

// One non-horizontal contour edge, stored top to bottom whatever its drawn direction; direction is
// +1 when the contour ran towards larger y and -1 when it ran upwards, which is what the winding
// rule sums.
struct Edge {
    double top;
    double bottom;
    double x_top;  // x where the edge crosses y = top
    double slope;  // change of x per unit of y
    int direction;
};

// The first pixel whose centre is at or right of v, kept within [low, high].
std::int32_t FirstCentreAtOrAfter(double v, std::int32_t low, std::int32_t high) {
    // Pixel c has its centre at c + 0.5, so its centre is at or right of v exactly when c >= v -
    // 0.5; for v = 2.5 this gives 2, for v = 2.6 it gives 3.
    double c = std::ceil(v - 0.5);
    if (!(c > low)) return low;  // also for NaN
    if (c > high) return high;
    return static_cast<std::int32_t>(c);
}

}  // namespace

// Empty or reversed spans are dropped. Others are appended unsorted and may overlap, so merged_ is
// cleared and Rows sorts and merges on its next call; bounds_ grows by the one-row rectangle.
void SpanSet::Add(std::int32_t y, std::int32_t x0, std::int32_t x1) {
    if (x1 <= x0) return;
    rows_[y].emplace_back(x0, x1);
    merged_ = false;
    const Rect r{x0, y, x1, y + 1};
    bounds_ = bounds_.Empty() ? r
                              : Rect{std::min(bounds_.left, r.left), std::min(bounds_.top, r.top),
                                     std::max(bounds_.right, r.right), std::max(bounds_.bottom, r.bottom)};
}

// Merging happens lazily and only once per run of Adds. Spans that touch merge as well as those
// that overlap: (3,5), (1,4), (5,7) sort to (1,4), (3,5), (5,7) and become (1,5), then (1,7).
const std::map<std::int32_t, std::vector<SpanSet::Span>>& SpanSet::Rows() {
    if (merged_) return rows_;
    for (auto& [y, spans] : rows_) {
        std::sort(spans.begin(), spans.end());
        std::vector<Span> merged;
        for (const Span& s : spans) {
            if (!merged.empty() && s.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, s.second);
            else merged.push_back(s);
        }
        spans = std::move(merged);
    }
    merged_ = true;
    return rows_;
}

// Each row is sampled only at its centre y + 0.5: edges crossing that line give x crossings, which
// are sorted and walked left to right to find where the fill rule switches inside and outside.
void ScanPolygons(std::span<const Contour> contours, bool winding, const Rect& limit, SpanSet& spans) {
    if (limit.Empty()) return;
    std::vector<Edge> edges;
    double y_min = 0;
    double y_max = 0;
    for (const Contour& contour : contours) {
        const std::size_t n = contour.size();
        // Each contour is closed by joining its last point back to its first, so it needs at least
        // two points to have an edge.
        if (n < 2) continue;
        for (std::size_t i = 0; i < n; ++i) {
            PointD a = contour[i];
            PointD b = contour[(i + 1) % n];
            // Horizontal edges never cross a row's centre line, and an edge with a non-finite end
            // would give a meaningless slope, so both are left out.
            if (a.y == b.y || !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
                continue;
            const int direction = b.y > a.y ? 1 : -1;
            if (direction < 0) std::swap(a, b);
            // The extent is seeded from the first edge kept, not from the initial zeros, which
            // would otherwise pull y_min or y_max towards 0.
            if (edges.empty()) {
                y_min = a.y;
                y_max = b.y;
            }
            y_min = std::min(y_min, a.y);
            y_max = std::max(y_max, b.y);
            edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), direction});
        }
    }
    if (edges.empty()) return;
    // Sorted by top, the edges can join the active list in order through the single index next.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
    // Rows whose centres lie within the edges' extent and the limit.
    const std::int32_t first = FirstCentreAtOrAfter(y_min, limit.top, limit.bottom);
    // Row y is scanned only while y + 0.5 < y_max: with y_min 1.2 and y_max 3.5, first is 1 and
    // end is 3, so rows 1 and 2 (centres 1.5 and 2.5) are scanned; both are kept inside limit.top
    // to limit.bottom.
    const std::int32_t end = FirstCentreAtOrAfter(y_max, limit.top, limit.bottom);
    std::vector<const Edge*> active;
    std::vector<std::pair<double, int>> crossings;
    std::size_t next = 0;
    for (std::int32_t y = first; y < end; ++y) {
        const double yc = y + 0.5;
        while (next < edges.size() && edges[next].top <= yc) active.push_back(&edges[next++]);
        // Edges cover [top, bottom), so where two edges meet at a vertex exactly on a row centre,
        // only the one below counts and the crossing is not doubled.
        std::erase_if(active, [yc](const Edge* e) { return e->bottom <= yc; });
        crossings.clear();
        for (const Edge* e : active) {
            if (e->top <= yc) crossings.emplace_back(e->x_top + (yc - e->top) * e->slope, e->direction);
        }
        // Pairs sort by x and then by direction, so crossings at the same x are walked in a fixed
        // order.
        std::sort(crossings.begin(), crossings.end());
        int count = 0;
        double start = 0;
        for (const auto& [x, direction] : crossings) {
            // Alternate counts every crossing and is inside on odd counts; winding adds the edge
            // directions and is inside on any non-zero sum.
            const bool was_inside = winding ? count != 0 : (count & 1) != 0;
            count += winding ? direction : 1;
            const bool inside = winding ? count != 0 : (count & 1) != 0;
            if (!was_inside && inside) {
                start = x;
            } else if (was_inside && !inside) {
                // The span covers pixels whose centres lie in [start, x): with start 1.2 and x 4.5
                // it gives pixels 1 to 3 (centres 1.5, 2.5, 3.5), clamped to the limit's columns.
                spans.Add(y, FirstCentreAtOrAfter(start, limit.left, limit.right),
                          FirstCentreAtOrAfter(x, limit.left, limit.right));
            }
        }
    }
}

// The result is cut by the format's pixel mask, because operations that invert an operand set bits
// above the pixel's width.
void PaintSpans(SurfaceObject& target, const ClipObject* clip, SpanSet& spans, std::uint8_t rop3,
                const BrushSource* pattern) {
    const std::uint32_t mask = PixelMask(target.format);
    ForEachSpanPixel(target, clip, spans, [&](std::int32_t x, std::int32_t y) {
        const std::uint32_t p = pattern ? pattern->At(x, y) : 0;
        SetPixel(target, x, y, ApplyRop3(rop3, p, 0, GetPixel(target, x, y)) & mask);
    });
}

// This does the same combination as PaintSpans, but over each clip rectangle of area instead of
// over spans.
void PaintArea(SurfaceObject& target, const ClipObject* clip, const Rect& area, std::uint8_t rop3,
               const BrushSource* pattern) {
    const std::uint32_t mask = PixelMask(target.format);
    ForEachClipRect(target, clip, area, [&](const Rect& r) {
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            for (std::int32_t x = r.left; x < r.right; ++x) {
                const std::uint32_t p = pattern ? pattern->At(x, y) : 0;
                SetPixel(target, x, y, ApplyRop3(rop3, p, 0, GetPixel(target, x, y)) & mask);
            }
        }
    });
}

}  // namespace k7::ddi
