// Drawing calls of the page canvas: page coordinates moved into the band, clip objects,
// brushes and colour translations made as the engine makes them, then the driver's hooks.
#include "driver/ddi/host/host.h"
#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/render.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace k7::ddi {
namespace {

// Pins a 64-bit result into the int32 range instead of letting it wrap, so moving coordinates by a
// band origin near the limits stays ordered; for example, INT32_MAX + 1 gives INT32_MAX.
std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The union of rectangles as disjoint rectangles: rows between the rectangles' edges, each
// cut into the runs that rectangles cover.
std::vector<Rect> Disjoint(std::span<const Rect> rects) {
    // Gathers the tops and bottoms of the non-empty rectangles; once sorted and made unique, each
    // pair of neighbouring edges bounds a strip that no rectangle starts or ends inside.
    std::vector<std::int32_t> edges;
    for (const Rect& r : rects) {
        if (r.Empty()) continue;
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<Rect> out;
    // Because no edge falls inside a strip, a rectangle either covers the whole strip (top <=
    // strip top and bottom >= strip bottom) or none of it. An input with no non-empty rectangles
    // gives no strips and an empty result.
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        std::vector<std::pair<std::int32_t, std::int32_t>> runs;
        for (const Rect& r : rects) {
            if (!r.Empty() && r.top <= edges[i] && r.bottom >= edges[i + 1]) runs.emplace_back(r.left, r.right);
        }
        std::sort(runs.begin(), runs.end());
        // Runs sorted by left edge are merged while the next one starts at or before the current
        // right edge, so touching runs join; for example, runs (0,10) (5,20) (20,30) (40,50) give
        // (0,30) and (40,50). Strips are not merged vertically, so the output may hold more
        // rectangles than needed, but they never overlap.
        for (std::size_t k = 0; k < runs.size();) {
            std::int32_t left = runs[k].first;
            std::int32_t right = runs[k].second;
            for (++k; k < runs.size() && runs[k].first <= right; ++k) right = std::max(right, runs[k].second);
            out.push_back({left, edges[i], right, edges[i + 1]});
        }
    }
    return out;
}

// A clip object of disjoint rectangles, with the complexity the engine would give it.
ClipObject RegionClip(std::vector<Rect> rects) {
    // A single rectangle becomes a rect clip. An empty list falls through to a complex clip with
    // no rectangles and empty bounds, which allows drawing nowhere.
    if (rects.size() == 1) return {ClipComplexity::kRect, rects[0], {}};
    ClipObject clip{ClipComplexity::kComplex, {}, std::move(rects)};
    for (const Rect& r : clip.rects) {
        // The bounds grow to the union of the rectangles; the default Rect is treated as empty, so
        // the first rectangle seeds them.
        clip.bounds = clip.bounds.Empty()
                          ? r
                          : Rect{std::min(clip.bounds.left, r.left), std::min(clip.bounds.top, r.top),
                                 std::max(clip.bounds.right, r.right), std::max(clip.bounds.bottom, r.bottom)};
    }
    return clip;
}

// A drawing call that lies wholly inside a rectangular clip needs no clipping at all.
ClipObject Reduced(ClipObject clip, const Rect& drawn) {
    // Only a rect clip is relaxed, and only when the drawn area lies wholly inside it. For
    // example, with bounds (0,0,100,100), a drawing at (10,10,20,20) becomes trivial, while one at
    // (90,90,110,110) keeps its rect clip.
    if (clip.complexity == ClipComplexity::kRect && !drawn.Empty() && Intersect(drawn, clip.bounds) == drawn)
        clip.complexity = ClipComplexity::kTrivial;
    return clip;
}

// Holds a source bitmap's surface locked for one hook call and unlocks it when the scope ends.
// Copying is deleted so the unlock happens once.
class LockedImage {
public:
    explicit LockedImage(const SourceBitmap& image) : surface_(LockSurface(image.Handle())) {}
    ~LockedImage() { UnlockSurface(surface_); }
    LockedImage(const LockedImage&) = delete;
    LockedImage& operator=(const LockedImage&) = delete;
    SurfaceObject* Get() const { return surface_; }

private:
    SurfaceObject* surface_;
};

// What the hooks that scale a whole image onto a page rectangle are handed besides: the
// image locked, the rectangle in band coordinates, the whole image as the source rectangle
// and the band's clip.
struct ScaledImage {
    // The image is locked in the initialiser list, so callers must check source.Get() before use.
    // The source rectangle always spans the whole image.
    ScaledImage(const SourceBitmap& image, const Rect& band_target, ClipObject band_clip)
        : source(image),
          target(band_target),
          from{0, 0, image.GetSize().cx, image.GetSize().cy},
          clip(std::move(band_clip)) {}
    LockedImage source;
    Rect target;
    Rect from;
    ClipObject clip;
};

}  // namespace

// Moves a page rectangle into band coordinates by subtracting the band origin in 64 bits. For
// example, with origin (0,1000), the page rectangle (10,1200,50,1300) becomes (10,200,50,300).
Rect PageCanvas::ToBand(const Rect& r) const {
    return {Saturate(static_cast<std::int64_t>(r.left) - origin_.x),
            Saturate(static_cast<std::int64_t>(r.top) - origin_.y),
            Saturate(static_cast<std::int64_t>(r.right) - origin_.x),
            Saturate(static_cast<std::int64_t>(r.bottom) - origin_.y)};
}

ClipObject PageCanvas::BandClip() const {
    // The page is as large as the device says, wherever the band lies.
    const GdiInfo& page = device_.gdi_info_;
    // Intersects the band surface (0,0,size) with the page (0,0,horz_res,vert_res) moved into the
    // band. For example, a 500-row band at origin y 3000 on a 3300-row page has a bottom of
    // min(500, 300) = 300, so only 300 rows may be drawn.
    const Rect bounds{std::max(0, -origin_.x), std::max(0, -origin_.y),
                      std::min(surface_->size.cx, static_cast<std::int32_t>(page.horz_res) - origin_.x),
                      std::min(surface_->size.cy, static_cast<std::int32_t>(page.vert_res) - origin_.y)};
    if (!clipped_) return {ClipComplexity::kRect, bounds, {}};
    std::vector<Rect> rects;
    // Since clip_ is disjoint, the pieces cut to the page stay disjoint. If none survive,
    // RegionClip returns a clip that allows drawing nowhere.
    for (const Rect& r : clip_) {
        const Rect part = Intersect(ToBand(r), bounds);
        if (!part.Empty()) rects.push_back(part);
    }
    return RegionClip(std::move(rects));
}

// The image palette is empty for direct-colour images, so the translation then maps colours rather
// than indices.
ColourTranslation PageCanvas::Translation(const SourceBitmap& image) const {
    return TranslationTo(image.Palette(), device_.dev_info_.palette);
}

void PageCanvas::SetClip(std::span<const Rect> rects) {
    // clipped_ follows the input, not the result. A list of only empty rectangles therefore leaves
    // clip_ empty yet clipped, and later calls draw nowhere.
    clip_ = Disjoint(rects);
    clipped_ = !rects.empty();
}

bool PageCanvas::FillRect(const Rect& rect, std::uint32_t colour) {
    // Fills through the bit-blit hook with no source, using the colour's brush and a pattern-copy
    // raster operation. The brush origin is the band's top-left corner.
    auto hook = device_.driver_.Get<FunctionIndex::kBitBlt>();
    if (!hook) return false;
    BrushObject brush = device_.ColourBrush(colour);
    const Rect target = ToBand(rect);
    ClipObject clip = Reduced(BandClip(), target);
    const Point brush_origin{};
    return hook(surface_, nullptr, nullptr, &clip, nullptr, &target, nullptr, nullptr, &brush, &brush_origin,
                kRopPatternCopy) != 0;
}

bool PageCanvas::FillRegion(std::span<const Rect> rects, std::uint32_t colour) {
    // The paint hook takes the area to paint as its clip region. The rectangles are made disjoint,
    // moved into the band, and cut by each allowed piece of a complex page clip (or by the page
    // bounds otherwise), so the parts never overlap.
    auto hook = device_.driver_.Get<FunctionIndex::kPaint>();
    if (!hook) return false;
    BrushObject brush = device_.ColourBrush(colour);
    const ClipObject page = BandClip();
    std::vector<Rect> parts;
    for (const Rect& r : Disjoint(rects)) {
        const Rect band = ToBand(r);
        if (page.complexity == ClipComplexity::kComplex) {
            for (const Rect& allowed : page.rects) {
                const Rect part = Intersect(band, allowed);
                if (!part.Empty()) parts.push_back(part);
            }
        } else if (const Rect part = Intersect(band, page.bounds); !part.Empty()) {
            parts.push_back(part);
        }
    }
    // When nothing is visible in this band, the hook is not called and the call counts as success.
    if (parts.empty()) return true;
    ClipObject clip = RegionClip(std::move(parts));
    const Point brush_origin{};
    return hook(surface_, &clip, &brush, &brush_origin, kMixCopyPen) != 0;
}

namespace {

// Returns a moved copy of the path. Points are in 28.4 fixed point, so the origin is scaled by 16;
// for example, with origin y 1000, a point at y 16008 (1000.5 pixels) becomes 8 (0.5 pixels).
PathObject Shifted(const PathObject& path, Point origin) {
    PathObject moved = path;
    for (PathObject::Figure& figure : moved.figures) {
        for (PointFix& p : figure.points) {
            p.x = Saturate(static_cast<std::int64_t>(p.x) - 16 * static_cast<std::int64_t>(origin.x));
            p.y = Saturate(static_cast<std::int64_t>(p.y) - 16 * static_cast<std::int64_t>(origin.y));
        }
    }
    return moved;
}

}  // namespace

// Path calls compute no bounds, so their band clip is never reduced to trivial.
bool PageCanvas::FillPath(const PathObject& path, std::uint32_t colour, std::uint32_t fill_mode) {
    auto hook = device_.driver_.Get<FunctionIndex::kFillPath>();
    if (!hook) return false;
    BrushObject brush = device_.ColourBrush(colour);
    PathObject moved = Shifted(path, origin_);
    ClipObject clip = BandClip();
    const Point brush_origin{};
    return hook(surface_, &moved, &clip, &brush, &brush_origin, kMixCopyPen, fill_mode) != 0;
}

bool PageCanvas::StrokePath(const PathObject& path, std::uint32_t colour, const LineAttributes& line) {
    auto hook = device_.driver_.Get<FunctionIndex::kStrokePath>();
    if (!hook) return false;
    BrushObject brush = device_.ColourBrush(colour);
    PathObject moved = Shifted(path, origin_);
    // The hook receives a pointer to a copy, so the caller's line attributes are never changed.
    LineAttributes attributes = line;
    ClipObject clip = BandClip();
    const Point brush_origin{};
    return hook(surface_, &moved, &clip, nullptr, &brush, &brush_origin, &attributes, kMixCopyPen) != 0;
}

bool PageCanvas::Line(Point from, Point to, std::uint32_t colour) {
    auto hook = device_.driver_.Get<FunctionIndex::kLineTo>();
    if (!hook) return false;
    BrushObject brush = device_.ColourBrush(colour);
    // The box includes both end points (+1 on the larger coordinate) even though `to` is not
    // drawn. For example, (5,5) to (10,5) gives (5,5,11,6). The box both reduces the clip and is
    // passed to the hook.
    const Rect line =
        ToBand({std::min(from.x, to.x), std::min(from.y, to.y), Saturate(std::max<std::int64_t>(from.x, to.x) + 1),
                Saturate(std::max<std::int64_t>(from.y, to.y) + 1)});
    ClipObject clip = Reduced(BandClip(), line);
    return hook(surface_, &clip, &brush, Saturate(static_cast<std::int64_t>(from.x) - origin_.x),
                Saturate(static_cast<std::int64_t>(from.y) - origin_.y),
                Saturate(static_cast<std::int64_t>(to.x) - origin_.x),
                Saturate(static_cast<std::int64_t>(to.y) - origin_.y), &line, kMixCopyPen) != 0;
}

bool PageCanvas::Text(const std::vector<Glyph>& glyphs, std::uint32_t colour, const Rect* opaque,
                      std::uint32_t opaque_colour) {
    auto hook = device_.driver_.Get<FunctionIndex::kTextOut>();
    if (!hook) return false;
    StringObject text;
    for (const Glyph& g : glyphs) {
        Glyph moved = g;
        // Each glyph is moved into the band, and the string bounds grow to the union of the glyph
        // boxes (origin to origin + size). With no glyphs, the bounds stay empty.
        moved.origin = {Saturate(static_cast<std::int64_t>(g.origin.x) - origin_.x),
                        Saturate(static_cast<std::int64_t>(g.origin.y) - origin_.y)};
        const Rect box{moved.origin.x, moved.origin.y, Saturate(static_cast<std::int64_t>(moved.origin.x) + g.size.cx),
                       Saturate(static_cast<std::int64_t>(moved.origin.y) + g.size.cy)};
        text.bounds = text.bounds.Empty()
                          ? box
                          : Rect{std::min(text.bounds.left, box.left), std::min(text.bounds.top, box.top),
                                 std::max(text.bounds.right, box.right), std::max(text.bounds.bottom, box.bottom)};
        text.glyphs.push_back(std::move(moved));
    }
    BrushObject ink = device_.ColourBrush(colour);
    // The background brush is made even when no opaque rectangle is given; the hook then receives
    // a null opaque rectangle.
    BrushObject background = device_.ColourBrush(opaque_colour);
    const Rect band_opaque = opaque ? ToBand(*opaque) : Rect{};
    FontObject font;
    ClipObject clip = BandClip();
    const Point brush_origin{};
    return hook(surface_, &text, &font, &clip, nullptr, opaque ? &band_opaque : nullptr, &ink, &background,
                &brush_origin, kMixCopyPen) != 0;
}

bool PageCanvas::Gradient(std::span<const GradientVertex> vertices, std::span<const std::uint32_t> mesh,
                          std::uint32_t mode) {
    auto hook = device_.driver_.Get<FunctionIndex::kGradientFill>();
    if (!hook) return false;
    std::vector<GradientVertex> moved(vertices.begin(), vertices.end());
    Rect bounds;
    for (GradientVertex& v : moved) {
        v.x = Saturate(static_cast<std::int64_t>(v.x) - origin_.x);
        v.y = Saturate(static_cast<std::int64_t>(v.y) - origin_.y);
        // The bounds are the union of one-pixel boxes at the moved vertices.
        const Rect point{v.x, v.y, Saturate(static_cast<std::int64_t>(v.x) + 1),
                         Saturate(static_cast<std::int64_t>(v.y) + 1)};
        bounds = bounds.Empty() ? point
                                : Rect{std::min(bounds.left, point.left), std::min(bounds.top, point.top),
                                       std::max(bounds.right, point.right), std::max(bounds.bottom, point.bottom)};
    }
    // An empty source palette makes this a direct-colour translation of the vertex colours to the
    // device palette.
    ColourTranslation xlate = TranslationTo({}, device_.dev_info_.palette);
    ClipObject clip = BandClip();
    // Dither cells stay in place on the page, whichever band is drawn.
    const Point dither_origin{-origin_.x, -origin_.y};
    return hook(surface_, &clip, &xlate, moved, mesh, &bounds, &dither_origin, mode) != 0;
}

bool PageCanvas::BitBlt(const SourceBitmap& image, Point at, std::uint32_t rop4, std::uint32_t pattern_colour) {
    auto hook = device_.driver_.Get<FunctionIndex::kBitBlt>();
    // The image is locked before the hook is checked; the lock is released on every return path.
    LockedImage source(image);
    if (!hook || !source.Get()) return false;
    BrushObject brush = device_.ColourBrush(pattern_colour);
    ColourTranslation xlate = Translation(image);
    // The target is the image's full size placed at `at`, with the source starting at (0,0).
    const Rect target = ToBand({at.x, at.y, Saturate(static_cast<std::int64_t>(at.x) + image.GetSize().cx),
                                Saturate(static_cast<std::int64_t>(at.y) + image.GetSize().cy)});
    ClipObject clip = Reduced(BandClip(), target);
    const Point from{};
    const Point brush_origin{};
    return hook(surface_, source.Get(), nullptr, &clip, &xlate, &target, &from, nullptr, &brush, &brush_origin, rop4) !=
           0;
}

bool PageCanvas::StretchBlt(const SourceBitmap& image, const Rect& rect, std::uint32_t mode) {
    auto hook = device_.driver_.Get<FunctionIndex::kStretchBlt>();
    ScaledImage call(image, ToBand(rect), BandClip());
    if (!hook || !call.source.Get()) return false;
    ColourTranslation xlate = Translation(image);
    // As with gradients, the halftone origin stays at the page's top-left corner; for example, at
    // band origin y 1000 it is y -1000.
    const Point halftone_origin{-origin_.x, -origin_.y};
    return hook(surface_, call.source.Get(), nullptr, &call.clip, &xlate, nullptr, &halftone_origin, &call.target,
                &call.from, nullptr, mode) != 0;
}

bool PageCanvas::AlphaBlend(const SourceBitmap& image, const Rect& rect, std::uint8_t alpha) {
    auto hook = device_.driver_.Get<FunctionIndex::kAlphaBlend>();
    ScaledImage call(image, ToBand(rect), BandClip());
    if (!hook || !call.source.Get()) return false;
    ColourTranslation xlate = Translation(image);
    BlendObject blend;
    blend.constant_alpha = alpha;
    // Only a 32-bit image is treated as carrying its own alpha. The constant alpha applies to
    // every format.
    blend.alpha_format = call.source.Get()->format == BitmapFormat::kThirtyTwoBit ? kSourceAlpha : 0;
    return hook(surface_, call.source.Get(), &call.clip, &xlate, &call.target, &call.from, &blend) != 0;
}

bool PageCanvas::TransparentBlt(const SourceBitmap& image, const Rect& rect, std::uint32_t key) {
    auto hook = device_.driver_.Get<FunctionIndex::kTransparentBlt>();
    ScaledImage call(image, ToBand(rect), BandClip());
    if (!hook || !call.source.Get()) return false;
    ColourTranslation xlate = Translation(image);
    return hook(surface_, call.source.Get(), &call.clip, &xlate, &call.target, &call.from, key, 0) != 0;
}

bool PageCanvas::PlgBlt(const SourceBitmap& image, const std::array<Point, 3>& corners, std::uint32_t mode) {
    auto hook = device_.driver_.Get<FunctionIndex::kPlgBlt>();
    LockedImage source(image);
    if (!hook || !source.Get()) return false;
    ColourTranslation xlate = Translation(image);
    // Corners are moved into the band, then multiplied by 16 into 28.4 fixed point; for example, x
    // 100 at band origin x 0 becomes 1600.
    PointFix parallelogram[3];
    for (std::size_t i = 0; i < 3; ++i) {
        parallelogram[i] = {Saturate(16 * (static_cast<std::int64_t>(corners[i].x) - origin_.x)),
                            Saturate(16 * (static_cast<std::int64_t>(corners[i].y) - origin_.y))};
    }
    const Rect from{0, 0, image.GetSize().cx, image.GetSize().cy};
    ClipObject clip = BandClip();
    const Point brush_origin{};
    return hook(surface_, source.Get(), nullptr, &clip, &xlate, nullptr, &brush_origin, parallelogram, &from, nullptr,
                mode) != 0;
}

}  // namespace k7::ddi
