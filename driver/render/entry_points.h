// The graphics driver's entry points: the module's exports and every function of its table.
#pragma once

#include "driver/ddi/engine/function_table.h"

#include <cstdint>

// extern "C" keeps the exported names unmangled. Default visibility exports them even when the
// module is built with hidden visibility.
#define K7_DRIVER_EXPORT extern "C" __attribute__((visibility("default")))

// Fails with 119 for an engine version below 0x20000 or a record smaller than the table
// record; otherwise reports driver version 0x30000 and the 36 functions.
K7_DRIVER_EXPORT int DrvEnableDriver(std::uint32_t engine_version, std::uint32_t size, k7::ddi::DriverEnableData* data);
// Does nothing; DrvEnableDriver allocates nothing to undo.
K7_DRIVER_EXPORT void DrvDisableDriver();
// Query 1: the driver runs in user mode (stores 1 in a buffer of at least 4 bytes).
K7_DRIVER_EXPORT int DrvQueryDriverInfo(std::uint32_t query, void* buffer, std::uint32_t size, std::uint32_t* needed);

namespace k7::render {

using namespace k7::ddi;

// DrvEnablePDEV and every declaration below carry no export attribute. The engine reaches them
// only through kFunctions, by the FunctionIndex each is registered under.
DriverDevice DrvEnablePDEV(std::span<const std::uint8_t> devmode, std::span<SurfaceHandle> patterns,
                           std::span<std::uint8_t> gdi_info, std::span<std::uint8_t> dev_info,
                           DeviceHandle engine_device, std::u16string_view device_name, PrinterHandle* printer);
int DrvResetPDEV(DriverDevice old_device, DriverDevice new_device);
void DrvCompletePDEV(DriverDevice device, DeviceHandle engine_device);
void DrvDisablePDEV(DriverDevice device);
SurfaceHandle DrvEnableSurface(DriverDevice device);
void DrvDisableSurface(DriverDevice device);

// The drawing hooks from here to DrvTransparentBlt are called by the engine with the surfaces and
// objects it owns.
int DrvBitBlt(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
              ColourTranslation* xlate, const Rect* target_rect, const Point* source_point, const Point* mask_point,
              BrushObject* brush, const Point* brush_origin, std::uint32_t rop4);
int DrvStretchBlt(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
                  ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* halftone_origin,
                  const Rect* target_rect, const Rect* source_rect, const Point* mask_point, std::uint32_t mode);
int DrvCopyBits(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
                const Rect* target_rect, const Point* source_point);
std::uint32_t DrvDitherColor(DriverDevice device, std::uint32_t mode, std::uint32_t colour, std::uint32_t* result);
int DrvAlphaBlend(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
                  const Rect* target_rect, const Rect* source_rect, BlendObject* blend);
int DrvGradientFill(SurfaceObject* target, ClipObject* clip, ColourTranslation* xlate,
                    std::span<const GradientVertex> vertices, std::span<const std::uint32_t> mesh, const Rect* bounds,
                    const Point* dither_origin, std::uint32_t mode);
int DrvPlgBlt(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
              ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* brush_origin,
              const PointFix* parallelogram, const Rect* source_rect, const Point* mask_point, std::uint32_t mode);
int DrvStretchBltROP(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
                     ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* halftone_origin,
                     const Rect* target_rect, const Rect* source_rect, const Point* mask_point, std::uint32_t mode,
                     BrushObject* brush, std::uint32_t rop4);
int DrvTransparentBlt(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
                      const Rect* target_rect, const Rect* source_rect, std::uint32_t transparent_colour,
                      std::uint32_t reserved);
// Both synchronise hooks are empty bodies.
void DrvSynchronize(DriverDevice device, const Rect* rect);
void DrvSynchronizeSurface(SurfaceObject* surface, const Rect* rect, std::uint32_t flags);
// Same order as the path hooks. BeginDraw decides, and on a device surface both the foreground and
// the opaque brush are wrapped in GrayBrush before the engine draws.
int DrvTextOut(SurfaceObject* target, StringObject* text, FontObject* font, ClipObject* clip, const Rect* extra,
               const Rect* opaque, BrushObject* foreground, BrushObject* opaque_brush, const Point* brush_origin,
               std::uint32_t mix);
// Returns 1 for every font.
std::uint32_t DrvGetGlyphMode(DriverDevice device, FontObject* font);
int DrvRealizeBrush(BrushObject* brush, SurfaceObject* target, SurfaceObject* pattern, SurfaceObject* mask,
                    ColourTranslation* xlate, std::uint32_t hatch);
// The path hooks below each fall back to the engine when there is no device, and return 1 when the
// band is skipped.
int DrvPaint(SurfaceObject* target, ClipObject* clip, BrushObject* brush, const Point* brush_origin, std::uint32_t mix);
int DrvFillPath(SurfaceObject* target, PathObject* path, ClipObject* clip, BrushObject* brush,
                const Point* brush_origin, std::uint32_t mix, std::uint32_t options);
int DrvStrokeAndFillPath(SurfaceObject* target, PathObject* path, ClipObject* clip, TransformObject* transform,
                         BrushObject* stroke_brush, LineAttributes* line, BrushObject* fill_brush,
                         const Point* brush_origin, std::uint32_t fill_mix, std::uint32_t options);
int DrvLineTo(SurfaceObject* target, ClipObject* clip, BrushObject* brush, std::int32_t x1, std::int32_t y1,
              std::int32_t x2, std::int32_t y2, const Rect* bounds, std::uint32_t mix);
int DrvStrokePath(SurfaceObject* target, PathObject* path, ClipObject* clip, TransformObject* transform,
                  BrushObject* brush, const Point* brush_origin, LineAttributes* line, std::uint32_t mix);
int DrvStartDoc(SurfaceObject* surface, const char16_t* document_name, std::uint32_t job_id);
int DrvStartPage(SurfaceObject* surface);
int DrvSendPage(SurfaceObject* surface);
int DrvEndDoc(SurfaceObject* surface, std::uint32_t flags);
int DrvStartBanding(SurfaceObject* surface, Point* origin);
int DrvNextBand(SurfaceObject* surface, Point* origin);
// After the device check, DrvQueryFont and DrvQueryFontTree return null and DrvQueryFontData
// returns -1.
void* DrvQueryFont(DriverDevice device, std::uintptr_t file, std::uint32_t face, std::uintptr_t* id);
void* DrvQueryFontTree(DriverDevice device, std::uintptr_t file, std::uint32_t face, std::uint32_t mode,
                       std::uintptr_t* id);
std::int32_t DrvQueryFontData(DriverDevice device, FontObject* font, std::uint32_t mode, std::uint32_t glyph,
                              void* glyph_data, void* buffer, std::uint32_t size);
// Returns 0 when the surface has no device state. For escape 8, the first two input bytes name the
// escape asked about: 8 itself gives 1, 17 gives 1, 19 and 20 give 0, and any other gives 0.
// Escape 17 stores a 4-byte input count and writes it back into a 4-byte output. Escapes 19 and 20
// return 0.
std::uint32_t DrvEscape(SurfaceObject* surface, std::uint32_t escape, std::span<const std::uint8_t> input,
                        std::span<std::uint8_t> output);

}  // namespace k7::render
