// The engine's rendering routines, which drivers hand their drawing calls to: they draw into
// bitmaps of every format (the driver's pages are one-bit or eight-bit) from sources of every
// format, inside the target's bounds and the clip region. Each returns false with the last
// error set (87 for bad arguments, 50 for a target without bits) and draws nothing then.
#pragma once

#include "driver/ddi/objects.h"
#include "driver/ddi/engine/raster_ops.h"
#include "driver/ddi/types.h"

#include <cstdint>
#include <span>

namespace k7::ddi {

// Stretch modes: shrinking keeps black (the colours of merged pixels ANDed), keeps white
// (ORed), drops pixels, or averages them and halftones.
inline constexpr std::uint32_t kStretchBlackOnWhite = 1;
inline constexpr std::uint32_t kStretchWhiteOnBlack = 2;
inline constexpr std::uint32_t kStretchColourOnColour = 3;
inline constexpr std::uint32_t kStretchHalftone = 4;

// Fill modes of paths (the low bits of the options).
inline constexpr std::uint32_t kFillAlternate = 1;
inline constexpr std::uint32_t kFillWinding = 2;

// Gradient modes: rectangles shaded left to right or top to bottom, triangles.
inline constexpr std::uint32_t kGradientRectHorizontal = 0;
inline constexpr std::uint32_t kGradientRectVertical = 1;
inline constexpr std::uint32_t kGradientTriangle = 2;

// Source, pattern and destination combined by a four-operand raster operation: its low byte
// where the mask (one bit, read from mask_point on) is 1 or there is no mask, its high byte
// where the mask is 0. The source is read from source_point on, the pattern laid from the
// brush origin.
bool BitBlt(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
            ColourTranslation* xlate, const Rect* target_rect, const Point* source_point, const Point* mask_point,
            BrushObject* brush, const Point* brush_origin, std::uint32_t rop4);

// The source rectangle scaled onto the target rectangle (reversed sides mirror) in one of the
// four stretch modes; halftoning uses the target's halftone cell from halftone_origin and the
// colour adjustment. Where a mask is given only its set pixels are drawn.
bool StretchBlt(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
                ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* halftone_origin,
                const Rect* target_rect, const Rect* source_rect, const Point* mask_point, std::uint32_t mode);

// StretchBlt into a bitmap of the target's format, then combined with the pattern and the
// target by the raster operation.
bool StretchBltROP(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
                   ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* halftone_origin,
                   const Rect* target_rect, const Rect* source_rect, const Point* mask_point, std::uint32_t mode,
                   BrushObject* brush, std::uint32_t rop4);

// The source rectangle mapped onto a parallelogram: points 0, 1, 2 (28.4 fixed point) take
// the source's top-left, top-right and bottom-left corners.
bool PlgBlt(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
            ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* halftone_origin,
            const PointFix* parallelogram, const Rect* source_rect, const Point* mask_point, std::uint32_t mode);

// The clip region painted with the brush and a mix (low byte).
bool Paint(SurfaceObject* target, ClipObject* clip, BrushObject* brush, const Point* brush_origin, std::uint32_t mix);

// The path's figures (closed for filling, Bezier segments flattened) filled by the fill mode
// of options; pixels whose centres lie inside are drawn.
bool FillPath(SurfaceObject* target, PathObject* path, ClipObject* clip, BrushObject* brush, const Point* brush_origin,
              std::uint32_t mix, std::uint32_t options);

// The path's lines as the line attributes say; the transform scales geometric widths.
bool StrokePath(SurfaceObject* target, PathObject* path, ClipObject* clip, TransformObject* transform,
                BrushObject* brush, const Point* brush_origin, LineAttributes* line, std::uint32_t mix);

// FillPath with the fill brush, then StrokePath with the stroke brush; both with the mix.
bool StrokeAndFillPath(SurfaceObject* target, PathObject* path, ClipObject* clip, TransformObject* transform,
                       BrushObject* stroke_brush, LineAttributes* line, BrushObject* fill_brush,
                       const Point* brush_origin, std::uint32_t mix, std::uint32_t options);

// A one-pixel line from x1, y1 up to (not including) x2, y2; the bounds the caller computed
// are not needed.
bool LineTo(SurfaceObject* target, ClipObject* clip, BrushObject* brush, std::int32_t x1, std::int32_t y1,
            std::int32_t x2, std::int32_t y2, const Rect* bounds, std::uint32_t mix);

// The opaque rectangle (when given) painted with the opaque brush, then the glyphs' ink and
// the extra rectangle (underline or strike-out, when given) with the foreground brush and mix.
bool TextOut(SurfaceObject* target, StringObject* text, FontObject* font, ClipObject* clip, const Rect* extra,
             const Rect* opaque, BrushObject* foreground, BrushObject* opaque_brush, const Point* brush_origin,
             std::uint32_t mix);

// Rectangles (mesh: pairs of vertex indices, top-left and bottom-right) or triangles (triples)
// shaded between their vertices' colours; one-bit targets are halftoned from dither_origin.
bool GradientFill(SurfaceObject* target, ClipObject* clip, ColourTranslation* xlate,
                  std::span<const GradientVertex> vertices, std::span<const std::uint32_t> mesh, const Rect* bounds,
                  const Point* dither_origin, std::uint32_t mode);

// The source rectangle scaled onto the target rectangle and blended over it: with the
// constant alpha, and with the source's own alpha when the blend says so.
bool AlphaBlend(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
                const Rect* target_rect, const Rect* source_rect, BlendObject* blend);

// The source rectangle scaled onto the target rectangle, leaving out source pixels of the
// transparent value (an index for indexed sources, a colour 0x00BBGGRR otherwise).
bool TransparentBlt(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
                    const Rect* target_rect, const Rect* source_rect, std::uint32_t transparent_colour,
                    std::uint32_t reserved);

}  // namespace k7::ddi
