// Geometry of paths: figures flattened to polylines, one-pixel lines with their style, and
// the outlines that cover wide lines with their joins and caps.
#pragma once

#include "driver/ddi/objects.h"
#include "driver/ddi/engine/spans.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace k7::ddi {

struct Polyline {
    std::vector<PointD> points;  // in pixels
    bool closed = false;
};

// The path's figures with each cubic Bezier segment (three points flagged as Bezier after its
// start) replaced by lines that stay within a quarter pixel of the curve.
std::vector<Polyline> FlattenPath(const PathObject& path);

// A line's style as on and off lengths in pixels, repeated along the line: the alternate
// style is one on, one off; no style (or one of zero lengths) is always on.
class LineStyle {
public:
    explicit LineStyle(const LineAttributes* line);
    bool Solid() const { return period_ == 0; }
    // Whether the style is on at a position along the line.
    bool On(double position) const;
    // The next position after `position` where the style changes between on and off.
    double NextChange(double position) const;

private:
    std::size_t Entry(double position, double* entry_end) const;
    std::vector<std::uint32_t> lengths_;
    bool start_gap_ = false;
    double period_ = 0;
};

// The pixels of a one-pixel line from a up to (not including) b that lie inside limit and
// are on in the style; `position` is the style position at a and moves on by the line's
// length in pixels (along its longer axis).
void CosmeticLine(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, const LineStyle& style,
                  std::uint64_t& position, const Rect& limit, SpanSet& spans);

// Convex outlines, all turning the same way, whose union is the wide line along the
// polyline: a quadrilateral per segment, the joins between segments and the caps at the ends
// of an open polyline.
void WideLineOutlines(const Polyline& polyline, double width, LineJoin join, LineCap cap, double miter_limit,
                      std::vector<Contour>& outlines);

// Calls dash(polyline) for each dash of the polyline (the on lengths of the style, by distance
// along it, as open polylines; the whole polyline when the style is solid). Only the parts
// within `margin` pixels of limit are made.
void ForEachDash(const Polyline& polyline, const LineStyle& style, const Rect& limit, double margin,
                 const std::function<void(const Polyline&)>& dash);

}  // namespace k7::ddi
