// The path hooks: fill, stroke, stroke and fill, and line to, drawn by the engine with gray
// brushes on eight-bit pages.
#include "driver/ddi/engine/render.h"
#include "driver/render/draw_common.h"
#include "driver/render/entry_points.h"

namespace k7::render {

// Each path hook follows the same order. BeginDraw picks the target. With no device, the call goes
// to the engine unchanged on the caller's surface. When skip is set, the hook returns 1 without
// drawing. Otherwise the brush is wrapped in a GrayBrush, and the engine draws on t.surface with
// the origin passed through BandBrushOrigin.
int DrvFillPath(SurfaceObject* target, PathObject* path, ClipObject* clip, BrushObject* brush,
                const Point* brush_origin, std::uint32_t mix, std::uint32_t options) {
    DrawTarget t = BeginDraw(target);
    // No device: the original surface, brush and origin go straight to the engine.
    if (!t.device) return ddi::FillPath(target, path, clip, brush, brush_origin, mix, options);
    // Returning 1 counts the call as done even though nothing is drawn on this band.
    if (t.skip) return 1;
    GrayBrush gray(*t.device, brush, true);
    // Storage handed to BandBrushOrigin; it is declared in this frame so it lives until the engine
    // call returns.
    Point origin;
    return ddi::FillPath(t.surface, path, clip, gray.Get(), BandBrushOrigin(*t.device, brush_origin, origin), mix,
                         options);
}

int DrvStrokePath(SurfaceObject* target, PathObject* path, ClipObject* clip, TransformObject* transform,
                  BrushObject* brush, const Point* brush_origin, LineAttributes* line, std::uint32_t mix) {
    DrawTarget t = BeginDraw(target);
    if (!t.device) return ddi::StrokePath(target, path, clip, transform, brush, brush_origin, line, mix);
    if (t.skip) return 1;
    GrayBrush gray(*t.device, brush, true);
    Point origin;
    return ddi::StrokePath(t.surface, path, clip, transform, gray.Get(),
                           BandBrushOrigin(*t.device, brush_origin, origin), line, mix);
}

int DrvStrokeAndFillPath(SurfaceObject* target, PathObject* path, ClipObject* clip, TransformObject* transform,
                         BrushObject* stroke_brush, LineAttributes* line, BrushObject* fill_brush,
                         const Point* brush_origin, std::uint32_t fill_mix, std::uint32_t options) {
    DrawTarget t = BeginDraw(target);
    if (!t.device)
        return ddi::StrokeAndFillPath(target, path, clip, transform, stroke_brush, line, fill_brush, brush_origin,
                                      fill_mix, options);
    if (t.skip) return 1;
    // The stroke and fill brushes each get their own GrayBrush, and both stay alive until the
    // engine call returns.
    GrayBrush stroke(*t.device, stroke_brush, true);
    GrayBrush fill(*t.device, fill_brush, true);
    Point origin;
    return ddi::StrokeAndFillPath(t.surface, path, clip, transform, stroke.Get(), line, fill.Get(),
                                  BandBrushOrigin(*t.device, brush_origin, origin), fill_mix, options);
}

// LineTo takes no brush origin, so only the brush is wrapped, not the origin.
int DrvLineTo(SurfaceObject* target, ClipObject* clip, BrushObject* brush, std::int32_t x1, std::int32_t y1,
              std::int32_t x2, std::int32_t y2, const Rect* bounds, std::uint32_t mix) {
    DrawTarget t = BeginDraw(target);
    if (!t.device) return ddi::LineTo(target, clip, brush, x1, y1, x2, y2, bounds, mix);
    if (t.skip) return 1;
    GrayBrush gray(*t.device, brush, true);
    return ddi::LineTo(t.surface, clip, gray.Get(), x1, y1, x2, y2, bounds, mix);
}

}  // namespace k7::render
