// Flattening of Bezier segments, styles, one-pixel lines, dashes and wide-line outlines.
#include "driver/ddi/engine/path_geometry.h"

#include "driver/ddi/engine/pixels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace k7::ddi {
namespace {

// The same tolerance also sets how many sides Disc gives a round cap or join.
constexpr double kTolerance = 0.25;  // pixels a flattened curve may stray
// Caps the steps per cubic so that a huge curve cannot flood the output.
constexpr int kMaxCurveSegments = 1024;

// Coordinates are divided by 16, so a fixed value of 40 becomes 2.5 pixels.
PointD Pixels(const PointFix& p) { return {p.x / 16.0, p.y / 16.0}; }
PointD Add(PointD a, PointD b) { return {a.x + b.x, a.y + b.y}; }
PointD Sub(PointD a, PointD b) { return {a.x - b.x, a.y - b.y}; }
PointD Scale(PointD a, double k) { return {a.x * k, a.y * k}; }
double Dot(PointD a, PointD b) { return a.x * b.x + a.y * b.y; }
double Cross(PointD a, PointD b) { return a.x * b.y - a.y * b.x; }
double Length(PointD a) { return std::hypot(a.x, a.y); }

// Appends only the points for t = 1/n through 1, so the caller must already have pushed p0.
// Consecutive cubics therefore share their joint point without duplicating it.
void AppendCubic(PointD p0, PointD p1, PointD p2, PointD p3, std::vector<PointD>& out) {
    // The flattening error of n equal steps is at most 3/4 of the largest second difference
    // of the control points over n squared.
    const double dd = std::max(Length(Add(Sub(p0, Scale(p1, 2)), p2)), Length(Add(Sub(p1, Scale(p2, 2)), p3)));
    // For example, dd = 100 gives sqrt(300) ≈ 17.3, rounded up to 18 steps. Evenly spaced
    // collinear control points give dd = 0, ceil gives 0, and the clamp raises it to a single step
    // to p3.
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * dd / kTolerance))), 1, kMaxCurveSegments);
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double u = 1 - t;
        // These are the cubic Bernstein weights at t, and they sum to 1.
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

// Positive signed area (in a y-down frame: clockwise on screen) for every outline.
void Orient(Contour& c) {
    // This is the shoelace sum, twice the signed area. The modulo closes the last edge back to the
    // first point; an empty contour sums to 0 and is left as it is.
    double area = 0;
    for (std::size_t i = 0; i < c.size(); ++i) area += Cross(c[i], c[(i + 1) % c.size()]);
    // Reversing the order flips the sign of the area, so every contour leaves with a non-negative
    // sum.
    if (area < 0) std::reverse(c.begin(), c.end());
}

// Every outline in this file is added through here, which gives all of them one orientation.
void AddOutline(Contour c, std::vector<Contour>& outlines) {
    Orient(c);
    outlines.push_back(std::move(c));
}

void Disc(PointD centre, double radius, std::vector<Contour>& outlines) {
    // The number of sides n keeps the gap between the circle and each chord, r − r·cos(π/n),
    // within kTolerance. That requires n ≥ π/acos(1 − tol/r). For radius 2 the ratio is 0.875 and
    // π/0.505 ≈ 6.2 rounds up to 7, which the clamp raises to 8. A radius of 0.25 or less gives
    // ratio ≤ 0 and exactly 8 sides.
    const double ratio = 1 - kTolerance / radius;
    const int n = ratio <= 0 ? 8 : std::clamp(static_cast<int>(std::ceil(std::numbers::pi / std::acos(ratio))), 8, 256);
    Contour c;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        c.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    AddOutline(std::move(c), outlines);
}

// The part [t0, t1] of a -> b inside the box, or false when none is.
bool ClipSegment(PointD a, PointD b, double x0, double y0, double x1, double y1, double& t0, double& t1) {
    // Each box side gives a constraint t·p[i] ≤ q[i]. A negative p raises the lower bound t0 and a
    // positive p lowers the upper bound t1. For a = (−5,0), b = (5,0) in the box 0..10, side 0
    // gives t0 = 0.5, side 1 gives t1 = min(1, 1.5) = 1, and the result is [0.5, 1].
    t0 = 0;
    t1 = 1;
    const PointD d = Sub(b, a);
    const double p[4] = {-d.x, d.x, -d.y, d.y};
    const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        // When p is zero the segment runs parallel to that side: it is either wholly outside it (q
        // < 0) or that side does not constrain it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
    }
    // Equal bounds still count as a hit, which yields a zero-length visible part.
    return t0 <= t1;
}

}  // namespace

// A figure with no points yields no polyline at all, while a figure with one point yields a
// one-point polyline.
std::vector<Polyline> FlattenPath(const PathObject& path) {
    std::vector<Polyline> out;
    for (const PathObject::Figure& figure : path.figures) {
        const std::size_t n = figure.points.size();
        if (n == 0) continue;
        // A missing flag reads as not Bezier, so if the flag vector is shorter than the point
        // list, the trailing points become plain line vertices.
        auto bezier = [&](std::size_t i) { return i < figure.bezier.size() && figure.bezier[i]; };
        Polyline line;
        line.closed = figure.closed;
        line.points.push_back(Pixels(figure.points[0]));
        for (std::size_t i = 1; i < n;) {
            // A cubic needs three flagged points in a row, with points[i − 1] as its start. If
            // fewer than three flagged points remain at the end, they are drawn as straight
            // vertices instead.
            if (bezier(i) && i + 2 < n && bezier(i + 1) && bezier(i + 2)) {
                AppendCubic(Pixels(figure.points[i - 1]), Pixels(figure.points[i]), Pixels(figure.points[i + 1]),
                            Pixels(figure.points[i + 2]), line.points);
                i += 3;
            } else {
                line.points.push_back(Pixels(figure.points[i]));
                ++i;
            }
        }
        out.push_back(std::move(line));
    }
    return out;
}

LineStyle::LineStyle(const LineAttributes* line) {
    // With no attributes, lengths_ stays empty and period_ stays 0, so Solid() is true.
    if (!line) return;
    start_gap_ = (line->flags & kLineStartGap) != 0;
    // The alternate flag overrides any style array with one pixel on and one pixel off.
    lengths_ = (line->flags & kLineAlternate) ? std::vector<std::uint32_t>{1, 1} : line->style;
    double total = 0;
    for (std::uint32_t length : lengths_) total += length;
    // An empty style, or one whose lengths are all zero, makes the line solid.
    if (total == 0) {
        lengths_.clear();
        return;
    }
    // An odd count of lengths runs twice per period, so that on and off alternate.
    if (lengths_.size() % 2 == 1) {
        // Even indices are on and odd indices are off, so an odd count would place two on lengths
        // next to each other at the wrap. For example, {3} becomes {3,3} with period 6, and
        // {2,1,1} becomes {2,1,1,2,1,1} with period 8.
        lengths_.insert(lengths_.end(), lengths_.begin(), lengths_.end());
        total *= 2;
    }
    period_ = total;
}

std::size_t LineStyle::Entry(double position, double* entry_end) const {
    // This must only be called when the style is not Solid, because a zero period_ would turn base
    // into NaN. For example, with {2,1} at position 7.5: base is 6, p is 1.5, and the result is
    // entry 0 ending at 8.
    const double base = std::floor(position / period_) * period_;
    const double p = position - base;
    double at = 0;
    for (std::size_t k = 0; k < lengths_.size(); ++k) {
        // A zero length never matches here, because p ≥ at there.
        if (at + lengths_[k] > p) {
            *entry_end = base + at + lengths_[k];
            return k;
        }
        at += lengths_[k];
    }
    *entry_end = base + period_ + lengths_[0];
    return 0;
}

bool LineStyle::On(double position) const {
    if (Solid()) return true;
    double end = 0;
    // A start gap swaps the meaning of the parities, so entry 0 becomes off.
    return (Entry(position, &end) % 2 == 0) != start_gap_;
}

double LineStyle::NextChange(double position) const {
    if (Solid()) return std::numeric_limits<double>::infinity();
    double end = 0;
    // This returns the end of the current length. When the next length is zero the state may carry
    // on unchanged, so callers compare On on both sides.
    Entry(position, &end);
    return end;
}

void CosmeticLine(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, const LineStyle& style,
                  std::uint64_t& position, const Rect& limit, SpanSet& spans) {
    const std::int64_t dx = bx - ax;
    const std::int64_t dy = by - ay;
    const auto adx = static_cast<std::uint64_t>(dx < 0 ? -dx : dx);
    const auto ady = static_cast<std::uint64_t>(dy < 0 ? -dy : dy);
    const bool x_major = adx >= ady;
    const std::uint64_t n = std::max(adx, ady);
    const std::uint64_t minor = std::min(adx, ady);
    // Each minor offset is computed from the step number rather than accumulated. That lets a line
    // that is clipped at the start still land on exactly the pixels the unclipped line would have
    // had.
    if (n == 0) return;
    const std::int64_t sx = dx < 0 ? -1 : 1;
    const std::int64_t sy = dy < 0 ? -1 : 1;
    // Only the steps whose major coordinate lies within the limit.
    const std::int64_t start = x_major ? ax : ay;
    const std::int64_t step = x_major ? sx : sy;
    const std::int64_t low = x_major ? limit.left : limit.top;
    const std::int64_t high = x_major ? limit.right : limit.bottom;
    // This gives the step range whose major coordinate lies in [low, high). For a negative step,
    // start − i < high gives i ≥ start − high + 1. For example, ax = −5 stepping right with the
    // limit spanning 0..10 gives first = 5 and end = 15, which is then clamped to n.
    std::int64_t first = step > 0 ? low - start : start - high + 1;
    std::int64_t end = step > 0 ? high - start : start - low + 1;
    first = std::max<std::int64_t>(first, 0);
    // Taking the unsigned minimum with INT64_MAX keeps a huge n from turning negative when it is
    // converted.
    end = std::min<std::int64_t>(end, static_cast<std::int64_t>(std::min<std::uint64_t>(n, INT64_MAX)));
    // Pixels next to each other in a row go in as one span.
    std::int64_t run_y = 0, run_from = 0, run_to = 0;
    auto flush = [&]() {
        if (run_to > run_from)
            spans.Add(static_cast<std::int32_t>(run_y), static_cast<std::int32_t>(run_from),
                      static_cast<std::int32_t>(run_to));
        // Emptying the run lets the next visible pixel start a fresh span.
        run_to = run_from;
    };
    for (std::int64_t i = first; i < end; ++i) {
        // The minor coordinate rounds half up along the line.
        const auto offset = static_cast<std::int64_t>(
            (2 * static_cast<Wide>(i) * static_cast<Wide>(minor) + static_cast<Wide>(n)) / (2 * static_cast<Wide>(n)));
        const std::int64_t x = x_major ? ax + sx * i : ax + sx * offset;
        const std::int64_t y = x_major ? ay + sy * offset : ay + sy * i;
        // The style position at step i is position + i, so clipped and skipped steps still advance
        // the pattern.
        if (x < limit.left || x >= limit.right || y < limit.top || y >= limit.bottom ||
            !style.On(static_cast<double>(position) + static_cast<double>(i))) {
            flush();
            continue;
        }
        // A run grows at its right end for lines going right and at its left end for lines going
        // left, but only within one row.
        if (run_to > run_from && y == run_y && (x == run_to || x + 1 == run_from)) {
            run_from = std::min(run_from, x);
            run_to = std::max(run_to, x + 1);
            continue;
        }
        flush();
        run_y = y;
        run_from = x;
        run_to = x + 1;
    }
    flush();
    // The position advances by the whole n even when the line is clipped, so the next connected
    // line continues the same pattern.
    position += n;
}

void WideLineOutlines(const Polyline& polyline, double width, LineJoin join, LineCap cap, double miter_limit,
                      std::vector<Contour>& outlines) {
    std::vector<PointD> p;
    for (const PointD& q : polyline.points) {
        // Dropping repeated points keeps every segment's length nonzero, which direction divides
        // by.
        if (p.empty() || q.x != p.back().x || q.y != p.back().y) p.push_back(q);
    }
    // Without this, a closed polyline that repeats its first point at the end would get a
    // zero-length closing segment.
    if (polyline.closed && p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y) p.pop_back();
    const double half = width / 2;
    if (p.empty()) return;
    if (p.size() == 1) {
        // A dot: its caps meet.
        if (polyline.closed || cap == LineCap::kFlat) return;
        if (cap == LineCap::kRound) Disc(p[0], half, outlines);
        else
            AddOutline({{p[0].x - half, p[0].y - half},
                        {p[0].x + half, p[0].y - half},
                        {p[0].x + half, p[0].y + half},
                        {p[0].x - half, p[0].y + half}},
                       outlines);
        return;
    }
    // A closed polyline with only two distinct points is treated as open: one segment with caps at
    // both ends.
    const bool closed = polyline.closed && p.size() > 2;
    const std::size_t segments = closed ? p.size() : p.size() - 1;
    auto direction = [&](std::size_t i) {
        const PointD d = Sub(p[(i + 1) % p.size()], p[i]);
        return Scale(d, 1 / Length(d));
    };
    for (std::size_t i = 0; i < segments; ++i) {
        const PointD d = direction(i);
        // This is the normal scaled to half the width, so the quadrilateral built from it is the
        // segment's rectangle.
        const PointD n{-d.y * half, d.x * half};
        PointD a = p[i];
        PointD b = p[(i + 1) % p.size()];
        // Square caps lengthen only the outer ends of the line. For example, (0,0)–(10,0) with
        // width 4 gives a rectangle from x −2 to 12 and y −2 to 2.
        if (!closed && cap == LineCap::kSquare) {
            if (i == 0) a = Sub(a, Scale(d, half));
            if (i + 1 == segments) b = Add(b, Scale(d, half));
        }
        AddOutline({Add(a, n), Add(b, n), Sub(b, n), Sub(a, n)}, outlines);
    }
    if (!closed && cap == LineCap::kRound) {
        Disc(p.front(), half, outlines);
        Disc(p.back(), half, outlines);
    }
    // Joins at every vertex between two segments.
    const std::size_t first_join = closed ? 0 : 1;
    const std::size_t last_join = closed ? p.size() : p.size() - 1;
    for (std::size_t v = first_join; v < last_join; ++v) {
        const PointD d1 = direction((v + p.size() - 1) % p.size());
        const PointD d2 = direction(v);
        const double turn = Cross(d1, d2);
        // A straight continuation needs no join, but a U-turn (cross 0, dot < 0) still gets one.
        if (turn == 0 && Dot(d1, d2) > 0) continue;  // straight on
        if (join == LineJoin::kRound) {
            Disc(p[v], half, outlines);
            continue;
        }
        // The outer side is away from the turn.
        const double side = turn > 0 ? -1 : 1;
        const PointD n1 = Scale(PointD{-d1.y * half, d1.x * half}, side);
        const PointD n2 = Scale(PointD{-d2.y * half, d2.x * half}, side);
        const double cos_turn = Dot(d1, d2);
        const double miter_ratio =
            cos_turn > -1 ? 1 / std::sqrt((1 + cos_turn) / 2) : std::numeric_limits<double>::infinity();
        if (join == LineJoin::kMiter && miter_ratio <= miter_limit) {
            // For a right angle with half = 1, n1 + n2 = (1,1) divided by 1 places the tip √2 from
            // the vertex, which is half·miter_ratio.
            const PointD tip = Add(p[v], Scale(Add(n1, n2), 1 / (1 + cos_turn)));
            AddOutline({p[v], Add(p[v], n1), tip, Add(p[v], n2)}, outlines);
        } else {
            // This bevel triangle fills the wedge between the two outer corners.
            AddOutline({p[v], Add(p[v], n1), Add(p[v], n2)}, outlines);
        }
    }
}

void ForEachDash(const Polyline& polyline, const LineStyle& style, const Rect& limit, double margin,
                 const std::function<void(const Polyline&)>& dash_out) {
    if (style.Solid()) {
        dash_out(polyline);
        return;
    }
    std::vector<PointD> p = polyline.points;
    // Repeating the first point adds the closing segment so that dashes run over it too.
    if (polyline.closed && !p.empty()) p.push_back(p.front());
    const double x0 = limit.left - margin, y0 = limit.top - margin;
    const double x1 = limit.right + margin, y1 = limit.bottom + margin;
    Polyline dash;
    double position = 0;
    auto finish = [&]() {
        if (dash.points.size() >= 2) dash_out(dash);
        dash = {};
    };
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const PointD a = p[i];
        const PointD b = p[i + 1];
        const double length = Length(Sub(b, a));
        // Zero-length and non-finite segments are skipped without advancing the style.
        if (!(length > 0) || !std::isfinite(length)) continue;
        double t0 = 0, t1 = 0;
        // The margin widens the box so that wide strokes whose centre line lies just outside limit
        // still reach into it.
        if (!ClipSegment(a, b, x0, y0, x1, y1, t0, t1)) {
            // Nothing of this segment shows; the style still moves on.
            finish();
            position += length;
            continue;
        }
        // When the visible part starts inside the segment, any dash carried over from earlier is
        // cut at the box edge.
        if (t0 > 0) finish();
        auto at = [&](double t) { return Add(a, Scale(Sub(b, a), t)); };
        double along = t0 * length;
        position += along;
        if (style.On(position)) dash.points.push_back(at(along / length));
        const double stop = t1 * length;
        while (along < stop) {
            const double change = style.NextChange(position);
            // The step is at least 1e-9 so the loop cannot stall if NextChange returns the
            // position itself, and at most the visible length that remains. For {2,1} from
            // position 0 with stop 4, the steps are 2 (the dash ends), 1 (a dash restarts at 3)
            // and 1 (the dash stays open).
            const double step = std::min(std::max(change - position, 1e-9), stop - along);
            const bool on = style.On(position);
            along += step;
            position += step;
            if (on) dash.points.push_back(at(along / length));
            // Stopping in the middle of a length at the segment's end skips this check, so the
            // open dash carries into the next segment unbroken.
            if (along < stop || position >= change) {
                const bool now = style.On(position);
                if (on && !now) finish();
                if (!on && now) dash.points.push_back(at(along / length));
            }
        }
        // Leaving through the box cuts the dash, and the style position skips over the hidden rest
        // of the segment.
        if (t1 < 1) {
            finish();
            position += (1 - t1) * length;
        }
    }
    // A dash with fewer than two points is dropped instead of being emitted.
    finish();
}

}  // namespace k7::ddi
