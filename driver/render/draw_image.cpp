// The image hooks: copy bits, stretch blit with the stretch mode the settings choose,
// stretch blit with a raster operation, and parallelogram blit.
#include "driver/ddi/engine/engine.h"
#include "driver/ddi/engine/render.h"
#include "driver/render/draw_common.h"
#include "driver/render/entry_points.h"

#include <algorithm>

namespace k7::render {
namespace {

// Colours are compared after masking with kWhite, so the top byte of a palette entry is ignored.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Graphics flags of the stretch mode choices.
constexpr std::uint32_t kCallersMode = 0x20;
// These match the flags that RasterOption 2 and 3 set in the public device.
constexpr std::uint32_t kAlwaysHalftone = 0x40000;
constexpr std::uint32_t kAlwaysColourOnColour = 0x80000;

// A one-bit source of exactly black and white (taken as such when its colours are unknown).
bool BlackAndWhite(const SurfaceObject* source, const ColourTranslation* xlate) {
    // Only one-bit sources can pass.
    if (!source || source->format != BitmapFormat::kOneBit) return false;
    // No translation or an empty source palette is taken as black and white.
    if (!xlate || xlate->source_palette.empty()) return true;
    const auto& p = xlate->source_palette;
    // Black then white, or white then black, both pass. Any other pair, or any other palette size,
    // fails.
    return p.size() == 2 && (((p[0] & kWhite) == kBlack && (p[1] & kWhite) == kWhite) ||
                             ((p[0] & kWhite) == kWhite && (p[1] & kWhite) == kBlack));
}

// Precedence is colour-on-colour, then always halftone, then the caller's mode. With none of these
// flags (RasterOption 0), the caller's mode is kept only for black-and-white sources; everything
// else is halftoned.
std::uint32_t StretchMode(const DeviceState& d, const SurfaceObject* source, const ColourTranslation* xlate,
                          std::uint32_t callers) {
    const std::uint32_t flags = d.pub.graphics_flags;
    if (flags & kAlwaysColourOnColour) return ddi::kStretchColourOnColour;
    if (flags & kAlwaysHalftone) return ddi::kStretchHalftone;
    if (flags & kCallersMode) return callers;
    return BlackAndWhite(source, xlate) ? callers : ddi::kStretchHalftone;
}

}  // namespace

int DrvCopyBits(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
                const Rect* target_rect, const Point* source_point) {
    // Null arguments fail with the parameter error before any device check.
    if (!target || !source || !target_rect || !source_point) {
        SetLastError(kErrorInvalidParameter);
        return 0;
    }
    DrawTarget t = BeginDraw(target);
    if (!t.device) return ddi::CopyBits(target, source, clip, xlate, *target_rect, *source_point);
    if (t.skip) return 1;
    DeviceState& d = *t.device;
    const std::int32_t raster = d.record.Get(drv::Field::RasterOption);
    // Black-and-white sources under RasterOption 0 or 1 are copied directly. Every other source is
    // stretched at the same size so it gets halftoned or colour-matched.
    if (BlackAndWhite(source, xlate) && (raster == 0 || raster == 1))
        return ddi::CopyBits(t.surface, source, clip, xlate, *target_rect, *source_point);
    // The source rectangle within the source, the target rectangle moved with it.
    const std::int64_t dx = static_cast<std::int64_t>(source_point->x) - target_rect->left;
    // Same clamp as BlitHalftoned: the target rectangle is cut to the part that lies over the
    // source, and the source rectangle moves with it.
    const std::int64_t dy = static_cast<std::int64_t>(source_point->y) - target_rect->top;
    const Rect to{static_cast<std::int32_t>(std::max<std::int64_t>(target_rect->left, -dx)),
                  static_cast<std::int32_t>(std::max<std::int64_t>(target_rect->top, -dy)),
                  static_cast<std::int32_t>(std::min<std::int64_t>(target_rect->right, source->size.cx - dx)),
                  static_cast<std::int32_t>(std::min<std::int64_t>(target_rect->bottom, source->size.cy - dy))};
    // A rectangle wholly outside the source draws nothing and succeeds.
    if (to.Empty()) return 1;
    const Rect from{static_cast<std::int32_t>(to.left + dx), static_cast<std::int32_t>(to.top + dy),
                    static_cast<std::int32_t>(to.right + dx), static_cast<std::int32_t>(to.bottom + dy)};
    // RasterOption 3 gives colour-on-colour. Options 0 to 2, for sources that reach this point,
    // are halftoned.
    const std::uint32_t mode = raster == 3 ? ddi::kStretchColourOnColour : ddi::kStretchHalftone;
    return ddi::StretchBlt(t.surface, source, nullptr, clip, xlate, &d.pub.colour_adjustment, nullptr, &to, &from,
                           nullptr, mode);
}

int DrvStretchBlt(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
                  ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* halftone_origin,
                  const Rect* target_rect, const Rect* source_rect, const Point* mask_point, std::uint32_t mode) {
    DrawTarget t = BeginDraw(target);
    if (!t.device)
        return ddi::StretchBlt(target, source, mask, clip, xlate, adjustment, halftone_origin, target_rect, source_rect,
                               mask_point, mode);
    if (t.skip) return 1;
    DeviceState& d = *t.device;
    // The device's colour adjustment is used only when the caller gives none. The stretch mode is
    // whatever StretchMode resolves from the settings.
    return ddi::StretchBlt(t.surface, source, mask, clip, xlate, adjustment ? adjustment : &d.pub.colour_adjustment,
                           halftone_origin, target_rect, source_rect, mask_point, StretchMode(d, source, xlate, mode));
}

int DrvStretchBltROP(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
                     ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* halftone_origin,
                     const Rect* target_rect, const Rect* source_rect, const Point* mask_point, std::uint32_t mode,
                     BrushObject* brush, std::uint32_t rop4) {
    DrawTarget t = BeginDraw(target);
    if (!t.device)
        return ddi::StretchBltROP(target, source, mask, clip, xlate, adjustment, halftone_origin, target_rect,
                                  source_rect, mask_point, mode, brush, rop4);
    if (t.skip) return 1;
    // Always asks for replacement, but GrayBrush changes the brush only on eight-bit pages and
    // only when its gray is known. Adjustment and mode pass through unchanged.
    GrayBrush gray(*t.device, brush, true);
    return ddi::StretchBltROP(t.surface, source, mask, clip, xlate, adjustment, halftone_origin, target_rect,
                              source_rect, mask_point, mode, gray.Get(), rop4);
}

int DrvPlgBlt(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
              ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* brush_origin,
              const PointFix* parallelogram, const Rect* source_rect, const Point* mask_point, std::uint32_t mode) {
    DrawTarget t = BeginDraw(target);
    if (!t.device)
        return ddi::PlgBlt(target, source, mask, clip, xlate, adjustment, brush_origin, parallelogram, source_rect,
                           mask_point, mode);
    if (t.skip) return 1;
    Point origin;
    // Only the brush origin changes, moved into band coordinates on eight-bit pages.
    return ddi::PlgBlt(t.surface, source, mask, clip, xlate, adjustment,
                       BandBrushOrigin(*t.device, brush_origin, origin), parallelogram, source_rect, mask_point, mode);
}

}  // namespace k7::render
