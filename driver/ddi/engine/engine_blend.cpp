// The engine's alpha blend (constant and per-pixel alpha) and transparent blit (colour key),
// both scaling the source rectangle onto the target rectangle by nearest pixels.
#include "driver/ddi/engine/colour_map.h"
#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/render.h"

#include <vector>

namespace k7::ddi {
namespace {

// The source pixel each visible target column (or row) takes: the one under its centre.
std::vector<std::int32_t> Samples(std::int32_t from, std::int32_t to, std::int32_t target_start,
                                  std::int64_t target_size, std::int32_t source_start, std::int64_t source_size) {
    // Each entry is the source coordinate for one target coordinate in [from, to), in order, so
    // the vector is indexed by x − from. The centre of target pixel x lies (2(x − target_start) +
    // 1) half-pixels in, and MulDiv scales that by source_size / (2 · target_size). For example, a
    // target 4 wide from 0 onto a source 2 wide from 10 gives x = 0 → MulDiv(1, 2, 8) = 0 → 10,
    // and x = 2 → MulDiv(5, 2, 8) = 1 → 11.
    std::vector<std::int32_t> samples;
    for (std::int64_t x = from; x < to; ++x)
        samples.push_back(
            static_cast<std::int32_t>(source_start + MulDiv(2 * (x - target_start) + 1, source_size, 2 * target_size)));
    return samples;
}

// Checks the rectangles and calls draw(x, y, source value) for each visible target pixel.
template <typename Draw>
bool ForEachScaledPixel(SurfaceObject* target, SurfaceObject* source, const ClipObject* clip, const Rect* target_rect,
                        const Rect* source_rect, Draw&& draw) {
    // The call is refused when the source has no bits or either rectangle is absent. It is also
    // refused when the source rectangle is empty or reaches outside the source, or when the target
    // rectangle is inverted, so mirroring is not done. A zero-width target passes this check and
    // draws nothing, because its visible part is empty.
    if (!HasBits(source) || !target_rect || !source_rect || source_rect->Empty() || source_rect->left < 0 ||
        source_rect->top < 0 || source_rect->right > source->size.cx || source_rect->bottom > source->size.cy ||
        target_rect->right < target_rect->left || target_rect->bottom < target_rect->top)
        return Refuse();
    const Rect& dst = *target_rect;
    const Rect& src = *source_rect;
    // Sampling is worked out only over the visible part, which is the target rectangle cut to the
    // target's bounds and to a non-trivial clip's bounds. The column and row tables are therefore
    // indexed from visible.left and visible.top.
    Rect visible = Intersect(dst, Bounds(*target));
    if (clip && clip->complexity != ClipComplexity::kTrivial) visible = Intersect(visible, clip->bounds);
    if (visible.Empty()) return true;
    // The target extent is widened to 64 bits before subtracting, because right − left of two
    // 32-bit coordinates can overflow. The source extent already lies inside the source's size.
    const auto columns = Samples(visible.left, visible.right, dst.left, static_cast<std::int64_t>(dst.right) - dst.left,
                                 src.left, src.right - src.left);
    const auto rows = Samples(visible.top, visible.bottom, dst.top, static_cast<std::int64_t>(dst.bottom) - dst.top,
                              src.top, src.bottom - src.top);
    // Indexing the tables by y − visible.top and x − visible.left requires each clip piece to stay
    // inside visible.
    ForEachClipRect(*target, clip, visible, [&](const Rect& r) {
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            const std::int32_t sy = rows[static_cast<std::size_t>(y - visible.top)];
            for (std::int32_t x = r.left; x < r.right; ++x)
                draw(x, y, GetPixel(*source, columns[static_cast<std::size_t>(x - visible.left)], sy));
        }
    });
    return true;
}

// Each channel is (s · source_weight + d · destination_weight + 127) / 255, capped at 255. The cap
// matters because the weights may sum past 255, which happens whenever cover is below constant.
// For example, s = 255, d = 0 and weights 128 and 127 give 32767 / 255 = 128.
std::uint32_t Mix(std::uint32_t source, std::uint32_t destination, std::uint32_t source_weight,
                  std::uint32_t destination_weight) {
    auto channel = [&](std::uint32_t (*get)(std::uint32_t)) {
        return std::min<std::uint32_t>(
            255, (get(source) * source_weight + get(destination) * destination_weight + 127) / 255);
    };
    return Rgb(channel(Red), channel(Green), channel(Blue));
}

}  // namespace

bool AlphaBlend(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
                const Rect* target_rect, const Rect* source_rect, BlendObject* blend) {
    if (!DrawableTarget(target)) return false;
    if (!blend || !source) return Refuse();
    // Per-pixel alpha is read from the top byte of a 32-bit source pixel (pixel >> 24), so any
    // other source format is refused.
    const bool per_pixel = (blend->alpha_format & kSourceAlpha) != 0;
    if (per_pixel && source->format != BitmapFormat::kThirtyTwoBit) return Refuse();
    const TargetColours target_colours(target->format, xlate);
    const SourceColours source_colours(source->format, xlate, target_colours);
    // The halftone uses the target's pattern, no colour adjustment and origin 0, 0, and it is
    // consulted only for one-bit targets.
    const Halftone halftone(target_colours, target->halftone_pattern, nullptr, Point{});
    const std::uint32_t constant = blend->constant_alpha;
    return ForEachScaledPixel(
        target, source, clip, target_rect, source_rect, [&](std::int32_t x, std::int32_t y, std::uint32_t pixel) {
            const std::uint32_t below = target_colours.ColourOf(GetPixel(*target, x, y));
            // Premultiplied sources cover the target by their own alpha scaled by the constant one.
            const std::uint32_t cover = per_pixel ? (pixel >> 24) * constant / 255 : constant;
            // With constant 255 and source alpha 128, cover is 128 and the destination weight is
            // 127. A premultiplied channel of 100 over 200 then gives (25500 + 25400 + 127) / 255
            // = 200.
            const std::uint32_t blended = Mix(source_colours.ColourOf(pixel), below, constant, 255 - cover);
            // A one-bit target is dithered by position, so a mid-gray blend becomes a pattern of
            // dark and light pixels. Other targets take the single nearest value.
            SetPixel(
                *target, x, y,
                target->format == BitmapFormat::kOneBit ? halftone.At(x, y, blended) : target_colours.Nearest(blended));
        });
}

bool TransparentBlt(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
                    const Rect* target_rect, const Rect* source_rect, std::uint32_t transparent_colour, std::uint32_t) {
    if (!DrawableTarget(target)) return false;
    if (!source) return Refuse();
    const TargetColours target_colours(target->format, xlate);
    const SourceColours source_colours(source->format, xlate, target_colours);
    // The key is compared against raw source pixel values before translation. Indexed sources
    // compare only the index bits, and other formats compare only the low 24 bits, so a top byte
    // never stops a match.
    const std::uint32_t key_mask = Indexed(source->format) ? PixelMask(source->format) : 0xFFFFFF;
    return ForEachScaledPixel(target, source, clip, target_rect, source_rect,
                              [&](std::int32_t x, std::int32_t y, std::uint32_t pixel) {
                                  // A pixel matching the key leaves the target untouched. Any
                                  // other pixel is stored as its translated target value, with no
                                  // raster operation.
                                  if ((pixel & key_mask) == (transparent_colour & key_mask)) return;
                                  SetPixel(*target, x, y, source_colours.ToTarget(pixel));
                              });
}

}  // namespace k7::ddi
