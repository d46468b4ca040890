// The fill hooks: paint and bit blit, with the driver's gray-pattern fills on one-bit pages
// and halftoned sources combined by the common raster operations.
#include "driver/ddi/engine/engine.h"
#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/render.h"
#include "driver/render/brush_value.h"
#include "driver/render/draw_common.h"
#include "driver/render/entry_points.h"
#include "driver/render/paint_rect.h"

#include <limits>

namespace k7::render {
namespace {

// A null clip counts as trivial.
bool TrivialClip(const ClipObject* clip) { return !clip || clip->complexity == ClipComplexity::kTrivial; }

// The only operations for which BitBlt halftones a source that has more than one bit per pixel.
bool HalftonedOperation(std::uint32_t rop4) {
    return rop4 == ddi::kRopSourceAnd || rop4 == ddi::kRopSourceCopy || rop4 == ddi::kRopSourcePaint;
}

// A source of gray or colour halftoned into a one-bit bitmap of the visible part of the
// target rectangle, then combined onto the page by the operation.
int BlitHalftoned(DeviceState& d, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
                  const Rect& target_rect, const Point& source_point, BrushObject* brush, std::uint32_t rop4) {
    // Starts from the target rectangle clipped to the page bitmap.
    SurfaceObject* page = d.bitmap_view;
    Rect visible{std::max(target_rect.left, 0), std::max(target_rect.top, 0),
                 std::min(target_rect.right, page->size.cx), std::min(target_rect.bottom, page->size.cy)};
    // A complex clip narrows the area further to the clip's bounding box.
    if (!TrivialClip(clip)) {
        visible = {std::max(visible.left, clip->bounds.left), std::max(visible.top, clip->bounds.top),
                   std::min(visible.right, clip->bounds.right), std::min(visible.bottom, clip->bounds.bottom)};
    }
    // Only what the source holds.
    const std::int64_t dx = static_cast<std::int64_t>(source_point.x) - target_rect.left;
    const std::int64_t dy = static_cast<std::int64_t>(source_point.y) - target_rect.top;
    // The offsets are 64-bit so that subtracting extreme coordinates cannot overflow. For example,
    // source x -30 at target left 100 gives dx -130, so the area starts at target x 130. A source
    // 200 wide ends it at 200 + 130 = 330.
    visible = {static_cast<std::int32_t>(std::max<std::int64_t>(visible.left, -dx)),
               static_cast<std::int32_t>(std::max<std::int64_t>(visible.top, -dy)),
               static_cast<std::int32_t>(std::min<std::int64_t>(visible.right, source->size.cx - dx)),
               static_cast<std::int32_t>(std::min<std::int64_t>(visible.bottom, source->size.cy - dy))};
    // Nothing visible counts as success.
    if (visible.Empty()) return 1;
    const ddi::Size size{visible.right - visible.left, visible.bottom - visible.top};
    // A temporary one-bit bitmap is made exactly the size of the visible area. Failure to create
    // it fails the call.
    const SurfaceHandle handle = ddi::CreateBitmap(size, 0, ddi::BitmapFormat::kOneBit, nullptr);
    if (handle == SurfaceHandle::kNone) return 0;
    ddi::AssociateSurface(handle, d.engine_device, 0);
    SurfaceObject* halftoned = ddi::LockSurface(handle);
    const Rect whole{0, 0, size.cx, size.cy};
    const Rect from{static_cast<std::int32_t>(visible.left + dx), static_cast<std::int32_t>(visible.top + dy),
                    static_cast<std::int32_t>(visible.right + dx), static_cast<std::int32_t>(visible.bottom + dy)};
    // The halftone cells stay in place on the page.
    const Point cells{-visible.left, -visible.top};
    // The first step halftones the matching source area into the whole bitmap. The second applies
    // the clip, brush and operation while placing it at the visible area.
    bool ok = halftoned && ddi::StretchBlt(halftoned, source, nullptr, nullptr, xlate, &d.pub.colour_adjustment, &cells,
                                           &whole, &from, nullptr, ddi::kStretchHalftone);
    ok = ok && ddi::StretchBltROP(page, halftoned, nullptr, clip, nullptr, nullptr, nullptr, &visible, &whole, nullptr,
                                  ddi::kStretchColourOnColour, brush, rop4);
    // The temporary bitmap is released whether either step failed or not.
    ddi::UnlockSurface(halftoned);
    ddi::DeleteSurface(handle);
    return ok;
}

}  // namespace

// Foreign surfaces go to the engine. Eight-bit pages use a gray brush unless the mix is a no-op.
// One-bit gray fills handle copy-pen paints through a complex clip.
int DrvPaint(SurfaceObject* target, ClipObject* clip, BrushObject* brush, const Point* brush_origin,
             std::uint32_t mix) {
    DrawTarget t = BeginDraw(target);
    if (!t.device) return ddi::Paint(target, clip, brush, brush_origin, mix);
    if (t.skip) return 1;
    DeviceState& d = *t.device;
    if (EightBit(d)) {
        GrayBrush gray(d, brush, mix != ddi::kMixNop);
        Point origin;
        return ddi::Paint(t.surface, clip, gray.Get(), BandBrushOrigin(d, brush_origin, origin), mix);
    }
    std::uint8_t gray = 0;
    std::uint32_t colour = 0;
    // Only complex clips go through here. A trivial clip falls through to the engine's paint.
    if (GrayFills(d) && mix == ddi::kMixCopyPen && !TrivialClip(clip) && CfgGetBrushValue(d, brush, &gray, &colour)) {
        // The unbounded rectangle means the clip region alone limits what is painted.
        const Rect everywhere{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()};
        PaintClipRegion(d, *clip, everywhere, gray);
        return 1;
    }
    return ddi::Paint(t.surface, clip, brush, brush_origin, mix);
}

// Same pattern as DrvPaint, but with the target rectangle. Pattern-copy fills are done by the
// driver, and halftoned sources go through BlitHalftoned.
int DrvBitBlt(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
              ColourTranslation* xlate, const Rect* target_rect, const Point* source_point, const Point* mask_point,
              BrushObject* brush, const Point* brush_origin, std::uint32_t rop4) {
    DrawTarget t = BeginDraw(target);
    if (!t.device)
        return ddi::BitBlt(target, source, mask, clip, xlate, target_rect, source_point, mask_point, brush,
                           brush_origin, rop4);
    if (t.skip) return 1;
    DeviceState& d = *t.device;
    if (EightBit(d)) {
        // On eight-bit pages the brush is replaced only for pattern copy.
        GrayBrush gray(d, brush, rop4 == ddi::kRopPatternCopy);
        Point origin;
        return ddi::BitBlt(t.surface, source, mask, clip, xlate, target_rect, source_point, mask_point, gray.Get(),
                           BandBrushOrigin(d, brush_origin, origin), rop4);
    }
    // The driver's own fills need a target rectangle and a surface. Without either, the engine
    // blits.
    if (GrayFills(d) && target_rect && t.surface) {
        std::uint8_t gray = 0;
        std::uint32_t colour = 0;
        if (rop4 == ddi::kRopPatternCopy && brush) {
            // Only the target rectangle, wherever the clip region reaches beyond it.
            if (!TrivialClip(clip) && brush->solid_colour != ddi::kNotSolid &&
                CfgGetBrushValue(d, brush, &gray, &colour)) {
                PaintClipRegion(d, *clip, *target_rect, gray);
                return 1;
            }
            // CfgPaintRect receives the last column and row, one less than right and bottom. So
            // (0, 0, 100, 50) is passed as (0, 0, 99, 49).
            if (TrivialClip(clip) && CfgGetBrushValue(d, brush, &gray, &colour)) {
                CfgPaintRect(d, {target_rect->left, target_rect->top, target_rect->right - 1, target_rect->bottom - 1},
                             gray);
                return 1;
            }
        }
        // Only sources with their own bits and more than one bit per pixel are halftoned here.
        // One-bit sources go to the engine.
        if (HalftonedOperation(rop4) && source && source_point && ddi::HasBits(source) &&
            source->format != ddi::BitmapFormat::kOneBit)
            return BlitHalftoned(d, source, clip, xlate, *target_rect, *source_point, brush, rop4);
    }
    // Every case not handled above, on either page type, goes to the engine with the original
    // brush and origin.
    return ddi::BitBlt(t.surface, source, mask, clip, xlate, target_rect, source_point, mask_point, brush, brush_origin,
                       rop4);
}

}  // namespace k7::render
