// The engine's bit blit with every four-operand raster operation, and its paint.
#include "driver/ddi/engine/brush_source.h"
#include "driver/ddi/engine/colour_map.h"
#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/render.h"
#include "driver/ddi/engine/spans.h"

#include <limits>
#include <optional>
#include <vector>

namespace k7::ddi {
namespace {

// Offsets and sizes are saturated to the 32-bit range rather than wrapped, so a far-off partner
// still gives a rectangle on the correct side.
std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The target pixels whose partner pixel (at an offset) lies inside a surface of `size`.
Rect Reachable(Size size, std::int64_t dx, std::int64_t dy) {
    // This gives the target x whose partner x + dx lies in [0, size.cx), and likewise for y. For
    // example, a partner 100 wide with dx = 30 gives x from −30 to 70, and target x 69 reads
    // partner x 99.
    return {Clamp32(-dx), Clamp32(-dy), Clamp32(size.cx - dx), Clamp32(size.cy - dy)};
}

// A copy of a surface's bits, for a source that is also the target.
struct Snapshot {
    // The copied bits are owned by the snapshot, so the snapshot must outlive every read made
    // through its surface.
    std::vector<std::uint8_t> bits;
    SurfaceObject surface;
};

}  // namespace

bool BitBlt(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
            ColourTranslation* xlate, const Rect* target_rect, const Point* source_point, const Point* mask_point,
            BrushObject* brush, const Point* brush_origin, std::uint32_t rop4) {
    if (!DrawableTarget(target)) return false;
    // The low byte is the raster operation where the mask pixel is set, and the next byte is the
    // one where it is clear. A mask is needed only when they differ, so a value such as 0xCCCC
    // ignores the mask.
    const auto fore = static_cast<std::uint8_t>(rop4 & 0xFF);
    const auto back = static_cast<std::uint8_t>((rop4 >> 8) & 0xFF);
    const bool masked = fore != back;
    const bool reads_source = RopReadsSource(fore) || RopReadsSource(back);
    const bool reads_pattern = RopReadsPattern(fore) || RopReadsPattern(back);
    // The call is refused when the target rectangle is absent, when an operation reads a source or
    // pattern it lacks, or when a differing foreground and background come without a one-bit mask
    // and mask point.
    if (!target_rect || (reads_source && (!HasBits(source) || !source_point)) ||
        (reads_pattern && !BrushSource::Usable(brush)) ||
        (masked && (!HasBits(mask) || mask->format != BitmapFormat::kOneBit || !mask_point)))
        return Refuse();

    Rect area = *target_rect;
    std::int64_t sx = 0, sy = 0, mx = 0, my = 0;
    if (reads_source) {
        // These offsets map target coordinates to source coordinates and are kept in 64 bits. The
        // area is then narrowed so that every source read lies inside the source.
        sx = static_cast<std::int64_t>(source_point->x) - target_rect->left;
        sy = static_cast<std::int64_t>(source_point->y) - target_rect->top;
        area = Intersect(area, Reachable(source->size, sx, sy));
    }
    if (masked) {
        mx = static_cast<std::int64_t>(mask_point->x) - target_rect->left;
        my = static_cast<std::int64_t>(mask_point->y) - target_rect->top;
        area = Intersect(area, Reachable(mask->size, mx, my));
    }
    // An area that falls entirely outside the source or mask succeeds without drawing anything.
    if (area.Empty()) return true;

    // Reading from the target while writing it: read from a copy.
    std::optional<Snapshot> snapshot;
    // When the source shares the target's bits, the whole buffer is copied first. Without the
    // copy, pixels already written by this call would be read back as source whenever the
    // rectangles overlap.
    if (reads_source && source->bits == target->bits) {
        snapshot.emplace();
        snapshot->bits.assign(source->bits, source->bits + source->bits_size);
        snapshot->surface = *source;
        snapshot->surface.bits = snapshot->bits.data();
        source = &snapshot->surface;
    }

    const TargetColours target_colours(target->format, xlate);
    // Source pixels are converted to target values before the raster operation, so source, pattern
    // and destination are all combined in the target's format.
    const std::optional<SourceColours> source_colours =
        reads_source ? std::optional<SourceColours>(std::in_place, source->format, xlate, target_colours)
                     : std::nullopt;
    const std::optional<BrushSource> pattern =
        reads_pattern ? std::optional<BrushSource>(std::in_place, *brush, brush_origin) : std::nullopt;
    const std::uint32_t pixel_mask = PixelMask(target->format);
    ForEachClipRect(*target, clip, area, [&](const Rect& r) {
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            for (std::int32_t x = r.left; x < r.right; ++x) {
                const std::uint32_t s =
                    source_colours ? source_colours->ToTarget(GetPixel(*source, static_cast<std::int32_t>(x + sx),
                                                                       static_cast<std::int32_t>(y + sy)))
                                   : 0;
                const std::uint32_t p = pattern ? pattern->At(x, y) : 0;
                // A clear mask pixel selects the background operation, and a set one selects the
                // foreground operation.
                const std::uint8_t rop3 =
                    masked && !GetPixel(*mask, static_cast<std::int32_t>(x + mx), static_cast<std::int32_t>(y + my))
                        ? back
                        : fore;
                // The result is cut to the target format's pixel bits before storing.
                SetPixel(*target, x, y, ApplyRop3(rop3, p, s, GetPixel(*target, x, y)) & pixel_mask);
            }
        }
    });
    return true;
}

// Paint has no source or mask: the mix becomes one raster operation of pattern and destination,
// applied over the clip's bounds or, with a trivial clip, the whole target.
bool Paint(SurfaceObject* target, ClipObject* clip, BrushObject* brush, const Point* brush_origin, std::uint32_t mix) {
    if (!DrawableTarget(target)) return false;
    if (!ValidMix(mix)) return Refuse();
    const std::uint8_t rop3 = MixToRop3(mix);
    const bool reads_pattern = RopReadsPattern(rop3);
    if (reads_pattern && !BrushSource::Usable(brush)) return Refuse();
    const Rect area = clip && clip->complexity != ClipComplexity::kTrivial ? clip->bounds : Bounds(*target);
    const std::optional<BrushSource> pattern =
        reads_pattern ? std::optional<BrushSource>(std::in_place, *brush, brush_origin) : std::nullopt;
    PaintArea(*target, clip, area, rop3, pattern ? &*pattern : nullptr);
    return true;
}

}  // namespace k7::ddi
