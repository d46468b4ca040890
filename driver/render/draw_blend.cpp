// The blending hooks: alpha blend, transparent blit and gradient fill, drawn by the engine.
#include "driver/ddi/engine/render.h"
#include "driver/render/draw_common.h"
#include "driver/render/entry_points.h"

namespace k7::render {

// Each blending hook lets the engine draw. For this driver's bands, the drawing goes onto the page
// bitmap view.
int DrvAlphaBlend(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
                  const Rect* target_rect, const Rect* source_rect, BlendObject* blend) {
    DrawTarget t = BeginDraw(target);
    // A band that is not drawn still reports success, so the engine does not treat the call as
    // failed.
    if (t.skip) return 1;
    return ddi::AlphaBlend(t.surface, source, clip, xlate, target_rect, source_rect, blend);
}

// Surfaces that aren't this driver's pass through unchanged, because BeginDraw then returns the
// target itself.
int DrvTransparentBlt(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
                      const Rect* target_rect, const Rect* source_rect, std::uint32_t transparent_colour,
                      std::uint32_t reserved) {
    DrawTarget t = BeginDraw(target);
    if (t.skip) return 1;
    return ddi::TransparentBlt(t.surface, source, clip, xlate, target_rect, source_rect, transparent_colour, reserved);
}

// The gradient's vertices, mesh and dither origin are passed on unchanged. Only the surface may
// differ.
int DrvGradientFill(SurfaceObject* target, ClipObject* clip, ColourTranslation* xlate,
                    std::span<const GradientVertex> vertices, std::span<const std::uint32_t> mesh, const Rect* bounds,
                    const Point* dither_origin, std::uint32_t mode) {
    DrawTarget t = BeginDraw(target);
    if (t.skip) return 1;
    return ddi::GradientFill(t.surface, clip, xlate, vertices, mesh, bounds, dither_origin, mode);
}

}  // namespace k7::render
