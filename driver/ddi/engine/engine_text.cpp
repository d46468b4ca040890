// The engine's text out: an opaque background, then the glyphs' ink and an extra rectangle.
#include "driver/ddi/engine/brush_source.h"
#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/render.h"
#include "driver/ddi/engine/spans.h"

#include <optional>

namespace k7::ddi {
namespace {

// Sizes may not be negative, and the bits must hold size.cy rows of (size.cx + 7) / 8 bytes: cx=10
// and cy=12 need 24 bytes. A width of 0 divides by 1 instead.
bool WholeGlyph(const Glyph& g) {
    if (g.size.cx < 0 || g.size.cy < 0) return false;
    const std::size_t row = (static_cast<std::size_t>(g.size.cx) + 7) / 8;
    return g.bits.size() / (row ? row : 1) >= static_cast<std::size_t>(g.size.cy);
}

// The ink of one glyph inside limit as spans of set bits.
void AddInk(const Glyph& g, const Rect& limit, SpanSet& ink) {
    const std::size_t row_bytes = (static_cast<std::size_t>(g.size.cx) + 7) / 8;
    for (std::int32_t gy = 0; gy < g.size.cy; ++gy) {
        const std::int64_t y = static_cast<std::int64_t>(g.origin.y) + gy;
        if (y < limit.top || y >= limit.bottom) continue;
        const std::uint8_t* row = g.bits.data() + static_cast<std::size_t>(gy) * row_bytes;
        // Bits are read most significant first: gx=9 reads byte 1 shifted right by 6.
        auto ink_at = [&](std::int32_t gx) { return (row[gx >> 3] >> (7 - (gx & 7))) & 1; };
        for (std::int32_t gx = 0; gx < g.size.cx;) {
            if (!ink_at(gx)) {
                ++gx;
                continue;
            }
            // Each run of set bits becomes one span, cut to the limit; a run wholly outside it
            // adds nothing.
            std::int32_t end = gx;
            while (end < g.size.cx && ink_at(end)) ++end;
            const std::int64_t x0 = std::max<std::int64_t>(static_cast<std::int64_t>(g.origin.x) + gx, limit.left);
            const std::int64_t x1 = std::min<std::int64_t>(static_cast<std::int64_t>(g.origin.x) + end, limit.right);
            if (x0 < x1)
                ink.Add(static_cast<std::int32_t>(y), static_cast<std::int32_t>(x0), static_cast<std::int32_t>(x1));
            gx = end;
        }
    }
}

}  // namespace

// The font is not used. Every glyph and both brushes are checked before anything is painted, so a
// refused call leaves the target untouched; the opaque rectangle is then painted as a copy, and
// the glyph ink and extra rectangle together with the mix.
bool TextOut(SurfaceObject* target, StringObject* text, FontObject*, ClipObject* clip, const Rect* extra,
             const Rect* opaque, BrushObject* foreground, BrushObject* opaque_brush, const Point* brush_origin,
             std::uint32_t mix) {
    if (!DrawableTarget(target)) return false;
    if (!text || !ValidMix(mix)) return Refuse();
    for (const Glyph& g : text->glyphs) {
        if (!WholeGlyph(g)) return Refuse();
    }
    const std::uint8_t rop3 = MixToRop3(mix);
    const bool opaque_background = opaque && !opaque->Empty();
    if ((opaque_background && !BrushSource::Usable(opaque_brush)) ||
        (RopReadsPattern(rop3) && !BrushSource::Usable(foreground)))
        return Refuse();
    if (opaque_background) {
        const BrushSource background(*opaque_brush, brush_origin);
        PaintArea(*target, clip, *opaque, MixToRop3(kMixCopyPen), &background);
    }
    Rect limit = Bounds(*target);
    if (clip && clip->complexity != ClipComplexity::kTrivial) limit = Intersect(limit, clip->bounds);
    SpanSet ink;
    for (const Glyph& g : text->glyphs) AddInk(g, limit, ink);
    // The extra rectangle is cut to the same limit as the glyphs and added one row at a time into
    // the same span set.
    if (extra) {
        const Rect line = Intersect(*extra, limit);
        for (std::int32_t y = line.top; y < line.bottom && !line.Empty(); ++y) ink.Add(y, line.left, line.right);
    }
    // The foreground brush is wrapped only when the raster operation reads a pattern; otherwise
    // PaintSpans gets null.
    const std::optional<BrushSource> pen =
        RopReadsPattern(rop3) ? std::optional<BrushSource>(std::in_place, *foreground, brush_origin) : std::nullopt;
    PaintSpans(*target, clip, ink, rop3, pen ? &*pen : nullptr);
    return true;
}

}  // namespace k7::ddi
