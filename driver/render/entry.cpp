// The driver's exported entry points and its function table.
#include "driver/ddi/engine/engine.h"
#include "driver/render/device_state.h"
#include "driver/render/entry_points.h"

namespace k7::render {

// The engine's own routines for synchronising drawing are enough: nothing is queued.
void DrvSynchronize(DriverDevice, const Rect*) {}
// Both synchronise hooks are empty, so every call returns at once.
void DrvSynchronizeSurface(SurfaceObject*, const Rect*, std::uint32_t) {}

// Glyphs come as handles; the driver never draws text itself.
std::uint32_t DrvGetGlyphMode(DriverDevice, FontObject*) { return 1; }

// The printer has no fonts of its own.
void* DrvQueryFont(DriverDevice device, std::uintptr_t, std::uint32_t, std::uintptr_t*) {
    // CheckedDevice is called only for its check; its result is dropped and every font query
    // returns null.
    CheckedDevice(device);
    return nullptr;
}
void* DrvQueryFontTree(DriverDevice device, std::uintptr_t, std::uint32_t, std::uint32_t, std::uintptr_t*) {
    CheckedDevice(device);
    return nullptr;
}
std::int32_t DrvQueryFontData(DriverDevice device, FontObject*, std::uint32_t, std::uint32_t, void*, void*,
                              std::uint32_t) {
    CheckedDevice(device);
    // -1 is returned for every font-data request, whatever the mode or glyph.
    return -1;
}

namespace {

// Reported to the engine in driver_version by DrvEnableDriver.
constexpr std::uint32_t kDriverVersion = 0x30000;
// The only query id that DrvQueryDriverInfo accepts.
constexpr std::uint32_t kQueryUserMode = 1;

using FI = FunctionIndex;

// The table handed out by DrvEnableDriver. Each Entry pairs a function with its FunctionIndex. The
// count comes from std::size, so adding or removing an entry changes the reported count (36
// entries here) with no other edit. DrvEnableDriver itself is not in the table.
const DriverFunction kFunctions[] = {
    Entry<FI::kDisableDriver>(DrvDisableDriver),
    Entry<FI::kEnablePDEV>(DrvEnablePDEV),
    Entry<FI::kResetPDEV>(DrvResetPDEV),
    Entry<FI::kCompletePDEV>(DrvCompletePDEV),
    Entry<FI::kDisablePDEV>(DrvDisablePDEV),
    Entry<FI::kEnableSurface>(DrvEnableSurface),
    Entry<FI::kDisableSurface>(DrvDisableSurface),
    Entry<FI::kBitBlt>(DrvBitBlt),
    Entry<FI::kStretchBlt>(DrvStretchBlt),
    Entry<FI::kCopyBits>(DrvCopyBits),
    Entry<FI::kDitherColor>(DrvDitherColor),
    Entry<FI::kAlphaBlend>(DrvAlphaBlend),
    Entry<FI::kGradientFill>(DrvGradientFill),
    Entry<FI::kPlgBlt>(DrvPlgBlt),
    Entry<FI::kStretchBltROP>(DrvStretchBltROP),
    Entry<FI::kTransparentBlt>(DrvTransparentBlt),
    Entry<FI::kSynchronize>(DrvSynchronize),
    Entry<FI::kSynchronizeSurface>(DrvSynchronizeSurface),
    Entry<FI::kTextOut>(DrvTextOut),
    Entry<FI::kGetGlyphMode>(DrvGetGlyphMode),
    Entry<FI::kRealizeBrush>(DrvRealizeBrush),
    Entry<FI::kPaint>(DrvPaint),
    Entry<FI::kFillPath>(DrvFillPath),
    Entry<FI::kStrokeAndFillPath>(DrvStrokeAndFillPath),
    Entry<FI::kLineTo>(DrvLineTo),
    Entry<FI::kStrokePath>(DrvStrokePath),
    Entry<FI::kStartDoc>(DrvStartDoc),
    Entry<FI::kStartPage>(DrvStartPage),
    Entry<FI::kSendPage>(DrvSendPage),
    Entry<FI::kEndDoc>(DrvEndDoc),
    Entry<FI::kStartBanding>(DrvStartBanding),
    Entry<FI::kNextBand>(DrvNextBand),
    Entry<FI::kQueryFont>(DrvQueryFont),
    Entry<FI::kQueryFontTree>(DrvQueryFontTree),
    Entry<FI::kQueryFontData>(DrvQueryFontData),
    Entry<FI::kEscape>(DrvEscape),
};

}  // namespace
}  // namespace k7::render

using namespace k7::ddi;

int DrvEnableDriver(std::uint32_t engine_version, std::uint32_t size, DriverEnableData* data) {
    // A null data pointer fails too, with the same kErrorInvalidLevel as an old engine or a short
    // record, and nothing is written to data.
    if (engine_version < kEngineVersion || size < sizeof(DriverEnableData) || !data) {
        SetLastError(kErrorInvalidLevel);
        return 0;
    }
    data->driver_version = k7::render::kDriverVersion;
    // The count is taken from the array, so it always matches the pointer stored next.
    data->count = static_cast<std::uint32_t>(std::size(k7::render::kFunctions));
    data->functions = k7::render::kFunctions;
    return 1;
}

// Nothing is set up by DrvEnableDriver, so there is nothing to release.
void DrvDisableDriver() {}

int DrvQueryDriverInfo(std::uint32_t query, void* buffer, std::uint32_t size, std::uint32_t* needed) {
    // Any other query id, or a null needed pointer, fails before anything is written.
    if (query != k7::render::kQueryUserMode || !needed) {
        SetLastError(kErrorInvalidParameter);
        return 0;
    }
    *needed = 4;
    if (!buffer || size < 4) {
        SetLastError(kErrorInsufficientBuffer);
        return 0;
    }
    // The 1 is written with StoreU32, so its byte order is whatever StoreU32 uses.
    StoreU32(static_cast<std::uint8_t*>(buffer), 1);
    return 1;
}
