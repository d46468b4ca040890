// The driver's function table: which engine calls a driver takes, with their signatures, and
// the record DrvEnableDriver fills.
#pragma once

#include "driver/ddi/objects.h"
#include "driver/ddi/engine/spool_output.h"
#include "driver/ddi/types.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace k7::ddi {

// The enumerators number from zero in declaration order, so kDisableDriver is 0 and kEscape is 35;
// inserting or reordering one changes the value of every later one.
enum class FunctionIndex : std::uint32_t {
    kDisableDriver,
    kEnablePDEV,
    kResetPDEV,
    kCompletePDEV,
    kDisablePDEV,
    kEnableSurface,
    kDisableSurface,
    kBitBlt,
    kStretchBlt,
    kCopyBits,
    kDitherColor,
    kAlphaBlend,
    kGradientFill,
    kPlgBlt,
    kStretchBltROP,
    kTransparentBlt,
    kSynchronize,
    kSynchronizeSurface,
    kTextOut,
    kGetGlyphMode,
    kRealizeBrush,
    kPaint,
    kFillPath,
    kStrokeAndFillPath,
    kLineTo,
    kStrokePath,
    kStartDoc,
    kStartPage,
    kSendPage,
    kEndDoc,
    kStartBanding,
    kNextBand,
    kQueryFont,
    kQueryFontTree,
    kQueryFontData,
    kEscape,
};

using AnyFunction = void (*)();

// One table entry that pairs an index with its function pointer erased to AnyFunction. The pointer
// must be cast back to FunctionPointer<index> before it is called, because calling through a
// different function type is undefined behaviour.
struct DriverFunction {
    // Tells a reader of the table which FunctionType signature the pointer was stored from.
    FunctionIndex index;
    AnyFunction function;
};

// Filled by DrvEnableDriver.
struct DriverEnableData {
    // The zero initialisers mean a record the driver leaves untouched reads as no version, no
    // entries and no table.
    std::uint32_t driver_version = 0;
    // The number of DriverFunction entries that functions points at.
    std::uint32_t count = 0;
    // The record holds only a raw pointer and frees nothing, so the array must outlive every use
    // of the record.
    const DriverFunction* functions = nullptr;
};

// The lowest engine version a driver accepts.
inline constexpr std::uint32_t kEngineVersion = 0x20000;

using EnableDriverFn = int (*)(std::uint32_t engine_version, std::uint32_t size, DriverEnableData* data);
using QueryDriverInfoFn = int (*)(std::uint32_t query, void* buffer, std::uint32_t size, std::uint32_t* needed);

// Signatures of the table's functions. Surfaces are the engine's locked device surface;
// rectangles and points are in the coordinates of the current band.
template <FunctionIndex I>
struct FunctionType;

// The signature is passed as the variadic part so that the commas between its parameters don't
// split the macro arguments. For example, K7_DDI_FUNCTION(kPaint, int (*)(...)) defines
// FunctionType<FunctionIndex::kPaint>::type as that pointer type.
#define K7_DDI_FUNCTION(index, ...)          \
    template <>                              \
    struct FunctionType<FunctionIndex::index> { using type = __VA_ARGS__; }

K7_DDI_FUNCTION(kDisableDriver, void (*)());
// The devmode bytes come in read-only, while patterns, gdi_info and dev_info are writable spans.
// The returned DriverDevice is the value that the later per-device calls in this table take back.
K7_DDI_FUNCTION(kEnablePDEV, DriverDevice (*)(std::span<const std::uint8_t> devmode, std::span<SurfaceHandle> patterns,
                                              std::span<std::uint8_t> gdi_info, std::span<std::uint8_t> dev_info,
                                              DeviceHandle engine_device, std::u16string_view device_name,
                                              PrinterHandle* printer));
// ResetPDEV sees both the old and the new device values at once and reports the result as an int.
K7_DDI_FUNCTION(kResetPDEV, int (*)(DriverDevice old_device, DriverDevice new_device));
K7_DDI_FUNCTION(kCompletePDEV, void (*)(DriverDevice device, DeviceHandle engine_device));
K7_DDI_FUNCTION(kDisablePDEV, void (*)(DriverDevice device));
K7_DDI_FUNCTION(kEnableSurface, SurfaceHandle (*)(DriverDevice device));
K7_DDI_FUNCTION(kDisableSurface, void (*)(DriverDevice device));
// Every position and rectangle is passed by pointer; rop4 is passed through as a bare 32-bit code.
K7_DDI_FUNCTION(kBitBlt, int (*)(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
                                 ColourTranslation* xlate, const Rect* target_rect, const Point* source_point,
                                 const Point* mask_point, BrushObject* brush, const Point* brush_origin,
                                 std::uint32_t rop4));
K7_DDI_FUNCTION(kStretchBlt, int (*)(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
                                     ColourTranslation* xlate, ColourAdjustment* adjustment,
                                     const Point* halftone_origin, const Rect* target_rect, const Rect* source_rect,
                                     const Point* mask_point, std::uint32_t mode));
K7_DDI_FUNCTION(kCopyBits, int (*)(SurfaceObject* target, SurfaceObject* source, ClipObject* clip,
                                   ColourTranslation* xlate, const Rect* target_rect, const Point* source_point));
// DitherColor has two outputs: it writes through result and also returns a 32-bit value.
K7_DDI_FUNCTION(kDitherColor, std::uint32_t (*)(DriverDevice device, std::uint32_t mode, std::uint32_t colour,
                                                std::uint32_t* result));
K7_DDI_FUNCTION(kAlphaBlend, int (*)(SurfaceObject* target, SurfaceObject* source, ClipObject* clip,
                                     ColourTranslation* xlate, const Rect* target_rect, const Rect* source_rect,
                                     BlendObject* blend));
// The vertices and the mesh indices are spans, so each count travels with its data instead of
// being a separate parameter.
K7_DDI_FUNCTION(kGradientFill, int (*)(SurfaceObject* target, ClipObject* clip, ColourTranslation* xlate,
                                       std::span<const GradientVertex> vertices, std::span<const std::uint32_t> mesh,
                                       const Rect* bounds, const Point* dither_origin, std::uint32_t mode));
K7_DDI_FUNCTION(kPlgBlt, int (*)(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask, ClipObject* clip,
                                 ColourTranslation* xlate, ColourAdjustment* adjustment, const Point* brush_origin,
                                 const PointFix* parallelogram, const Rect* source_rect, const Point* mask_point,
                                 std::uint32_t mode));
K7_DDI_FUNCTION(kStretchBltROP, int (*)(SurfaceObject* target, SurfaceObject* source, SurfaceObject* mask,
                                        ClipObject* clip, ColourTranslation* xlate, ColourAdjustment* adjustment,
                                        const Point* halftone_origin, const Rect* target_rect, const Rect* source_rect,
                                        const Point* mask_point, std::uint32_t mode, BrushObject* brush,
                                        std::uint32_t rop4));
K7_DDI_FUNCTION(kTransparentBlt, int (*)(SurfaceObject* target, SurfaceObject* source, ClipObject* clip,
                                         ColourTranslation* xlate, const Rect* target_rect, const Rect* source_rect,
                                         std::uint32_t transparent_colour, std::uint32_t reserved));
K7_DDI_FUNCTION(kSynchronize, void (*)(DriverDevice device, const Rect* rect));
K7_DDI_FUNCTION(kSynchronizeSurface, void (*)(SurfaceObject* surface, const Rect* rect, std::uint32_t flags));
// Text drawing takes two brushes (foreground and opaque) plus two optional rectangles, all by
// pointer.
K7_DDI_FUNCTION(kTextOut, int (*)(SurfaceObject* target, StringObject* text, FontObject* font, ClipObject* clip,
                                  const Rect* extra, const Rect* opaque, BrushObject* foreground,
                                  BrushObject* opaque_brush, const Point* brush_origin, std::uint32_t mix));
K7_DDI_FUNCTION(kGetGlyphMode, std::uint32_t (*)(DriverDevice device, FontObject* font));
K7_DDI_FUNCTION(kRealizeBrush, int (*)(BrushObject* brush, SurfaceObject* target, SurfaceObject* pattern,
                                       SurfaceObject* mask, ColourTranslation* xlate, std::uint32_t hatch));
K7_DDI_FUNCTION(kPaint, int (*)(SurfaceObject* target, ClipObject* clip, BrushObject* brush, const Point* brush_origin,
                                std::uint32_t mix));
K7_DDI_FUNCTION(kFillPath, int (*)(SurfaceObject* target, PathObject* path, ClipObject* clip, BrushObject* brush,
                                   const Point* brush_origin, std::uint32_t mix, std::uint32_t options));
K7_DDI_FUNCTION(kStrokeAndFillPath, int (*)(SurfaceObject* target, PathObject* path, ClipObject* clip,
                                            TransformObject* transform, BrushObject* stroke_brush,
                                            LineAttributes* line, BrushObject* fill_brush, const Point* brush_origin,
                                            std::uint32_t fill_mix, std::uint32_t options));
K7_DDI_FUNCTION(kLineTo, int (*)(SurfaceObject* target, ClipObject* clip, BrushObject* brush, std::int32_t x1,
                                 std::int32_t y1, std::int32_t x2, std::int32_t y2, const Rect* bounds,
                                 std::uint32_t mix));
K7_DDI_FUNCTION(kStrokePath, int (*)(SurfaceObject* target, PathObject* path, ClipObject* clip,
                                     TransformObject* transform, BrushObject* brush, const Point* brush_origin,
                                     LineAttributes* line, std::uint32_t mix));
// The document name is a bare char16_t pointer with no length, unlike device_name in kEnablePDEV,
// which is a u16string_view.
K7_DDI_FUNCTION(kStartDoc, int (*)(SurfaceObject* surface, const char16_t* document_name, std::uint32_t job_id));
K7_DDI_FUNCTION(kStartPage, int (*)(SurfaceObject* surface));
K7_DDI_FUNCTION(kSendPage, int (*)(SurfaceObject* surface));
K7_DDI_FUNCTION(kEndDoc, int (*)(SurfaceObject* surface, std::uint32_t flags));
// StartBanding and NextBand take a non-const Point*, the only writable point parameters in this
// table; every other point is const.
K7_DDI_FUNCTION(kStartBanding, int (*)(SurfaceObject* surface, Point* origin));
K7_DDI_FUNCTION(kNextBand, int (*)(SurfaceObject* surface, Point* origin));
// QueryFont and QueryFontTree return an untyped pointer and also write an identifier through id.
K7_DDI_FUNCTION(kQueryFont, void* (*)(DriverDevice device, std::uintptr_t file, std::uint32_t face,
                                      std::uintptr_t* id));
K7_DDI_FUNCTION(kQueryFontTree, void* (*)(DriverDevice device, std::uintptr_t file, std::uint32_t face,
                                          std::uint32_t mode, std::uintptr_t* id));
// QueryFontData is the only call here that returns a signed 32-bit result.
K7_DDI_FUNCTION(kQueryFontData, std::int32_t (*)(DriverDevice device, FontObject* font, std::uint32_t mode,
                                                 std::uint32_t glyph, void* glyph_data, void* buffer,
                                                 std::uint32_t size));
// The escape's input is read-only and its output writable, each as a span that carries its own
// size.
K7_DDI_FUNCTION(kEscape, std::uint32_t (*)(SurfaceObject* surface, std::uint32_t escape,
                                           std::span<const std::uint8_t> input, std::span<std::uint8_t> output));

#undef K7_DDI_FUNCTION

// FunctionType's primary template is declared but never defined, so naming an index that has no
// K7_DDI_FUNCTION specialisation fails to compile.
template <FunctionIndex I>
using FunctionPointer = typename FunctionType<I>::type;

// A table entry whose function is checked against the signature of its index.
template <FunctionIndex I>
inline DriverFunction Entry(FunctionPointer<I> function) {
    // A function pointer converted with reinterpret_cast to another function pointer type and back
    // gives the original pointer. So Entry<FunctionIndex::kPaint>(&f) compiles only when f matches
    // kPaint's signature, and it yields {kPaint, erased f}.
    return {I, reinterpret_cast<AnyFunction>(function)};
}

}  // namespace k7::ddi
