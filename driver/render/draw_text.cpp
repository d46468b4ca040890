// The text hook: glyph images drawn by the engine, with gray brushes on eight-bit pages. The
// printer has no fonts of its own, so every string arrives as glyph images.
#include "driver/ddi/engine/render.h"
#include "driver/render/draw_common.h"
#include "driver/render/entry_points.h"

namespace k7::render {

int DrvTextOut(SurfaceObject* target, StringObject* text, FontObject* font, ClipObject* clip, const Rect* extra,
               const Rect* opaque, BrushObject* foreground, BrushObject* opaque_brush, const Point* brush_origin,
               std::uint32_t mix) {
    DrawTarget t = BeginDraw(target);
    if (!t.device)
        return ddi::TextOut(target, text, font, clip, extra, opaque, foreground, opaque_brush, brush_origin, mix);
    if (t.skip) return 1;
    GrayBrush ink(*t.device, foreground, true);
    GrayBrush background(*t.device, opaque_brush, true);
    Point origin;
    return ddi::TextOut(t.surface, text, font, clip, extra, opaque, ink.Get(), background.Get(),
                        BandBrushOrigin(*t.device, brush_origin, origin), mix);
}

}  // namespace k7::render
