// The engine's gradient fill of rectangles and triangles, halftoned into one-bit targets.
#include "driver/ddi/engine/colour_map.h"
#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/render.h"
#include "driver/ddi/engine/spans.h"

#include <cmath>

namespace k7::ddi {
namespace {

// The channels are held unrounded on a 0 to 255 scale so that interpolation keeps its fractions
// until a pixel is written.
struct Shade {
    double r, g, b;
};

// Vertex channels run to 16 bits, so dividing by 256 maps 0xFF00 to 255 and 0x8000 to 128.
Shade ShadeOf(const GradientVertex& v) { return {v.red / 256.0, v.green / 256.0, v.blue / 256.0}; }

// The value is clamped to 0 to 255 and then truncated, so 127.9 gives 127.
std::uint32_t Channel(double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0)); }

// The target's colours and halftone are built once per fill and shared by every piece of the mesh.
// The dither origin shifts the halftone cell.
class Writer {
public:
    Writer(SurfaceObject& target, const ColourTranslation* xlate, Point dither_origin)
        : target_(target),
          colours_(target.format, xlate),
          halftone_(colours_, target.halftone_pattern, nullptr, dither_origin) {}
    void Put(std::int32_t x, std::int32_t y, const Shade& s) {
        const std::uint32_t c = Rgb(Channel(s.r), Channel(s.g), Channel(s.b));
        SetPixel(target_, x, y, target_.format == BitmapFormat::kOneBit ? halftone_.At(x, y, c) : colours_.Nearest(c));
    }

private:
    SurfaceObject& target_;
    TargetColours colours_;
    Halftone halftone_;
};

void FillRect(SurfaceObject& target, const ClipObject* clip, const GradientVertex& a, const GradientVertex& b,
              bool vertical, Writer& writer) {
    // The two vertices may be given in any order. A rectangle whose vertices share an x or a y is
    // empty and draws nothing.
    const Rect area{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (area.Empty()) return;
    // The colour runs from the vertex nearer the left (or top) edge to the other.
    const bool a_first = vertical ? a.y <= b.y : a.x <= b.x;
    const Shade from = ShadeOf(a_first ? a : b);
    const Shade to = ShadeOf(a_first ? b : a);
    // The parameter t is measured at pixel centres, so the ends are never reached exactly. For
    // example, a span from 0 that is 4 wide gives t = 0.125 at x = 0 and t = 0.875 at x = 3.
    const double start = vertical ? area.top : area.left;
    const double extent =
        vertical ? static_cast<double>(area.bottom) - area.top : static_cast<double>(area.right) - area.left;
    ForEachClipRect(target, clip, area, [&](const Rect& r) {
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            for (std::int32_t x = r.left; x < r.right; ++x) {
                const double t = ((vertical ? y : x) + 0.5 - start) / extent;
                writer.Put(x, y,
                           {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t});
            }
        }
    });
}

void FillTriangle(SurfaceObject& target, const ClipObject* clip, const GradientVertex& v0, const GradientVertex& v1,
                  const GradientVertex& v2, Writer& writer) {
    const PointD p0{static_cast<double>(v0.x), static_cast<double>(v0.y)};
    const PointD p1{static_cast<double>(v1.x), static_cast<double>(v1.y)};
    const PointD p2{static_cast<double>(v2.x), static_cast<double>(v2.y)};
    // The value det is twice the triangle's signed area. Collinear vertices give 0 and draw
    // nothing, which also keeps the division below from failing.
    const double det = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (det == 0) return;
    Rect limit = Bounds(target);
    if (clip && clip->complexity != ClipComplexity::kTrivial) limit = Intersect(limit, clip->bounds);
    SpanSet spans;
    const Contour triangle{p0, p1, p2};
    ScanPolygons({&triangle, 1}, false, limit, spans);
    const Shade s0 = ShadeOf(v0), s1 = ShadeOf(v1), s2 = ShadeOf(v2);
    ForEachSpanPixel(target, clip, spans, [&](std::int32_t x, std::int32_t y) {
        // w1 and w2 are the barycentric weights of v1 and v2 at the pixel centre; at p1 they give
        // w1 = 1 and w2 = 0. They are clamped so that edge pixels whose centres fall just outside
        // still stay inside the vertices' colour range. Capping w2 at 1 − w1 keeps w0
        // non-negative.
        const double px = x + 0.5 - p0.x;
        const double py = y + 0.5 - p0.y;
        const double w1 = std::clamp((px * (p2.y - p0.y) - py * (p2.x - p0.x)) / det, 0.0, 1.0);
        const double w2 = std::clamp(((p1.x - p0.x) * py - (p1.y - p0.y) * px) / det, 0.0, 1.0 - w1);
        const double w0 = 1 - w1 - w2;
        writer.Put(
            x, y,
            {w0 * s0.r + w1 * s1.r + w2 * s2.r, w0 * s0.g + w1 * s1.g + w2 * s2.g, w0 * s0.b + w1 * s1.b + w2 * s2.b});
    });
}

}  // namespace

bool GradientFill(SurfaceObject* target, ClipObject* clip, ColourTranslation* xlate,
                  std::span<const GradientVertex> vertices, std::span<const std::uint32_t> mesh, const Rect*,
                  const Point* dither_origin, std::uint32_t mode) {
    if (!DrawableTarget(target)) return false;
    // Each triangle takes three mesh indices and each rectangle takes two. Every index is checked
    // before anything is drawn, so a bad mesh is refused without partial output.
    const std::size_t corners = mode == kGradientTriangle ? 3 : 2;
    // Modes above kGradientTriangle are refused.
    if (mode > kGradientTriangle || mesh.size() % corners != 0) return Refuse();
    for (std::uint32_t index : mesh) {
        if (index >= vertices.size()) return Refuse();
    }
    Writer writer(*target, xlate, dither_origin ? *dither_origin : Point{});
    for (std::size_t i = 0; i < mesh.size(); i += corners) {
        if (mode == kGradientTriangle)
            FillTriangle(*target, clip, vertices[mesh[i]], vertices[mesh[i + 1]], vertices[mesh[i + 2]], writer);
        else FillRect(*target, clip, vertices[mesh[i]], vertices[mesh[i + 1]], mode == kGradientRectVertical, writer);
    }
    return true;
}

}  // namespace k7::ddi
