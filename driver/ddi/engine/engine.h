// The engine services a driver calls: zero-filled memory, the last error, bitmaps, device
// surfaces, banding, palettes, brushes, and copying bitmaps. One engine per process. The
// other rendering routines are in render.h.
#pragma once

#include "driver/ddi/objects.h"
#include "driver/ddi/types.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace k7::ddi {

// Zero-filled memory; nullptr when the request is above the host's limit or cannot be met.
void* AllocZeroed(std::size_t bytes);
void Free(void* memory);
// The largest single allocation the engine grants (0: no limit besides the system's), so
// that a host can bound what a job takes.
void SetAllocationLimit(std::size_t bytes);
std::size_t AllocationLimit();

void SetLastError(std::uint32_t code);
std::uint32_t GetLastError();

// A bitmap of the given size and format; stride 0 means rows of whole 32-bit words. With
// bits nullptr the engine allocates them zero-filled, else the caller's memory (at least
// stride * height bytes) is used and stays the caller's. kNone on a bad size or no memory.
SurfaceHandle CreateBitmap(Size size, std::int32_t stride, BitmapFormat format, void* bits);
// A surface without bits that the driver draws for.
SurfaceHandle CreateDeviceSurface(void* driver_surface, Size size, BitmapFormat format);
// Ties a surface to an engine device (and the driver's device registered with it) and
// records which drawing calls the driver takes.
bool AssociateSurface(SurfaceHandle surface, DeviceHandle device, std::uint32_t hooks);
// Pages on this surface are drawn band by band.
bool MarkBandingSurface(SurfaceHandle surface);
// Fails while the surface is locked.
bool DeleteSurface(SurfaceHandle surface);
// The surface's record, valid until unlocked; nullptr for an unknown handle.
SurfaceObject* LockSurface(SurfaceHandle surface);
void UnlockSurface(SurfaceObject* surface);

// An engine device: what the host creates for each device context before enabling it.
DeviceHandle CreateEngineDevice();
// The driver's device that surfaces associated with this engine device report.
bool SetDriverDevice(DeviceHandle device, DriverDevice driver_device);
// The halftone pattern size code (from the device's description) that surfaces associated
// with this engine device halftone with.
bool SetDeviceHalftone(DeviceHandle device, std::uint32_t pattern_size);
bool DeleteEngineDevice(DeviceHandle device);

// An indexed palette of colours 0x00BBGGRR.
PaletteHandle CreatePalette(std::span<const std::uint32_t> colours);
bool DeletePalette(PaletteHandle palette);
// The palette's colours; empty for an unknown handle.
std::vector<std::uint32_t> PaletteColours(PaletteHandle palette);

// Maps each source colour to the palette index of the same colour, else the nearest one.
ColourTranslation TranslationTo(std::span<const std::uint32_t> source_palette, PaletteHandle target);

// The engine's copy: a source of any format into a bitmap, each source pixel translated to
// the target (colour on colour). Draws inside target_rect, the target's bounds, the clip and
// the source's extent. False (kErrorNotSupported) for a device surface on either side.
bool CopyBits(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
              const Rect& target_rect, const Point& source_point);

// Zero-filled memory of `bytes` for the driver's realisation of a brush, owned by the brush
// and set as its realization; nullptr when there is no memory.
void* AllocBrushRealization(BrushObject* brush, std::size_t bytes);
// The driver's realisation of a brush: made on first use by asking the driver; nullptr when
// the driver does not realise it (the engine then draws it with its own pattern).
void* BrushRealization(BrushObject* brush);

}  // namespace k7::ddi
