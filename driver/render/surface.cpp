// Surfaces and memory slots of a device, and the surface entry points.
#include "driver/render/surface.h"

#include "driver/ddi/engine/engine.h"
#include "driver/render/device_setup.h"
#include "driver/render/entry_points.h"
#include "driver/render/geometry.h"
#include "driver/render/gray_pattern.h"

#include <cstring>

namespace k7::render {
namespace {

// System memory slots 7 to 10 in one block.
constexpr std::uint32_t kSysSlotSizes[kSysSlots] = {0, 0, 0, 0, 0, 0, 0, 0x10000, 0x10000, 0x40000, 0x10000};

}  // namespace

bool CfgCreateSurface(DeviceState& d, std::int32_t stride) {
    // A surface is made only for surface kind 1 and for the one-bit or eight-bit device modes.
    if (d.pub.surface_kind != 1) return false;
    if (d.pub.device_mode != kDeviceModeOneBit && d.pub.device_mode != kDeviceModeEightBit) return false;
    const ddi::BitmapFormat format =
        d.pub.device_mode == kDeviceModeEightBit ? ddi::BitmapFormat::kEightBit : ddi::BitmapFormat::kOneBit;
    d.bitmap = ddi::CreateBitmap(d.bitmap_size, stride, format, nullptr);
    if (d.bitmap == ddi::SurfaceHandle::kNone) return false;
    // The engine bitmap is associated with no hooks, while the device surface gets kSurfaceHooks
    // through CfgAssociateSurface.
    ddi::AssociateSurface(d.bitmap, d.engine_device, 0);
    d.bitmap_view = ddi::LockSurface(d.bitmap);
    d.surface = ddi::CreateDeviceSurface(&d, d.bitmap_size, format);
    if (!d.bitmap_view || d.surface == ddi::SurfaceHandle::kNone || !CfgAssociateSurface(d)) {
        // Any failure after the bitmap is created undoes all of it, since DeletePageMemory skips
        // whatever is still empty.
        DeletePageMemory(d);
        return false;
    }
    // The page bitmap record points at the locked view's bits and stride, with the bitmap's height
    // for both its rows and its height.
    d.page_bitmap = {d.pub.device_mode, d.bitmap_view->bits, d.bitmap_size.cx, d.bitmap_size.cy,
                     d.bitmap_view->stride, d.bitmap_size.cy};
    return true;
}

bool CfgAssociateSurface(DeviceState& d) { return ddi::AssociateSurface(d.surface, d.engine_device, kSurfaceHooks); }

void CfgEraseSurface(DeviceState& d) {
    // Every byte is set to 0xFF, which in the patterns' one-bit sense means a set bit, or white.
    if (d.bitmap_view && d.bitmap_view->bits) std::memset(d.bitmap_view->bits, 0xFF, d.bitmap_view->bits_size);
}

void DeletePageMemory(DeviceState& d) {
    // The view is unlocked before the bitmap it views is deleted. Every handle is then reset, so a
    // second call does nothing.
    if (d.surface != ddi::SurfaceHandle::kNone) ddi::DeleteSurface(d.surface);
    if (d.bitmap_view) ddi::UnlockSurface(d.bitmap_view);
    if (d.bitmap != ddi::SurfaceHandle::kNone) ddi::DeleteSurface(d.bitmap);
    d.surface = ddi::SurfaceHandle::kNone;
    d.bitmap = ddi::SurfaceHandle::kNone;
    d.bitmap_view = nullptr;
    d.page_bitmap = {};
}

bool AllocSystemMemory(DeviceState& d) {
    std::size_t total = 0;
    // The slot sizes add up to 0x70000 bytes, which are taken as one zeroed block.
    for (std::uint32_t size : kSysSlotSizes) total += size;
    d.sys_block = static_cast<std::uint8_t*>(ddi::AllocZeroed(total));
    if (!d.sys_block) return false;
    std::size_t at = 0;
    for (std::size_t slot = 0; slot < kSysSlots; ++slot) {
        d.sys_sizes[slot] = kSysSlotSizes[slot];
        // Each slot starts where the previous one ends. A slot of size 0 gets nullptr, and for it
        // FillGrayPatterns sees an empty span and writes nothing.
        d.sys_slots[slot] = kSysSlotSizes[slot] ? d.sys_block + at : nullptr;
        at += kSysSlotSizes[slot];
    }
    std::span<const std::uint8_t> pattern(d.pub.pattern_a.data(), d.pub.pattern_a.size());
    // Both pattern slots get the same patterns, built from pattern_a, so CfgPaintRect can read the
    // copy without building a pattern.
    for (std::size_t slot : {kSlotPatterns, kSlotPatternsCopy})
        FillGrayPatterns({d.sys_slots[slot], d.sys_sizes[slot]}, pattern, d.pub.pattern_a_type);
    return true;
}

void FreeSystemMemory(DeviceState& d) {
    ddi::Free(d.sys_block);
    d.sys_block = nullptr;
    d.sys_slots.fill(nullptr);
    d.sys_sizes.fill(0);
    // The spool buffer lives in the freed block, so any bytes still pending are dropped without
    // being written.
    d.spool_pending = 0;
}

bool AllocUserMemory(DeviceState& d) {
    for (std::size_t slot = 0; slot < kUserSlots; ++slot) {
        std::uint32_t size = d.pub.user_block_sizes[slot];
        // A zero size skips the slot and leaves its pointer as it is. On a failure the slots
        // already allocated stay allocated, and the caller frees them.
        if (size == 0) continue;
        d.user_slots[slot] = static_cast<std::uint8_t*>(ddi::AllocZeroed(size));
        if (!d.user_slots[slot]) return false;
    }
    return true;
}

void FreeUserMemory(DeviceState& d) {
    for (std::uint8_t*& slot : d.user_slots) {
        ddi::Free(slot);
        slot = nullptr;
    }
}

SurfaceHandle DrvEnableSurface(DriverDevice device) {
    DeviceState* d = CheckedDevice(device);
    if (!d) return SurfaceHandle::kNone;
    // Fewer bands first; each more band makes a smaller bitmap.
    const std::int32_t first = std::max(d->banding.initial_bands, 1);
    // Band counts are tried from at least 1 up to the lesser of largest_bands and kMaxBands. For
    // example, initial 1 and largest 4 tries 1, 2, 3 and 4 until a bitmap is created.
    const std::int32_t last = std::min<std::int32_t>(d->banding.largest_bands, static_cast<std::int32_t>(kMaxBands));
    std::int32_t bands = first;
    bool created = false;
    while (!created && bands <= last) {
        std::int64_t size = 0;
        std::int32_t stride = 0;
        ComputePageBitmapSize(*d, bands, &size, &stride);
        // A computed size of 0 moves straight on to the next band count without creating a
        // surface.
        created = size > 0 && CfgCreateSurface(*d, stride);
        if (!created) ++bands;
    }
    // On any failure, everything made so far is freed in the reverse order of making it, and the
    // not-enough-memory error is set.
    if (!created || !AllocSystemMemory(*d) || !AllocUserMemory(*d)) {
        FreeUserMemory(*d);
        FreeSystemMemory(*d);
        DeletePageMemory(*d);
        SetLastError(kErrorNotEnoughMemory);
        return SurfaceHandle::kNone;
    }
    // The surface is marked for banding when more than one band is needed or the always-band flag
    // is set.
    if (bands > 1 || (d->banding.flags & kBandingAlways)) ddi::MarkBandingSurface(d->surface);
    UdgInitUserDevice(*d, d->record, kEventSurfaceEnabled);
    return d->surface;
}

void DrvDisableSurface(DriverDevice device) {
    DeviceState* d = CheckedDevice(device);
    if (!d) return;
    // Memory is freed in the same order as on failure in DrvEnableSurface, and only then does the
    // user device get the disabled event.
    DeletePageMemory(*d);
    FreeSystemMemory(*d);
    FreeUserMemory(*d);
    UdgInitUserDevice(*d, d->record, kEventSurfaceDisabled);
}

}  // namespace k7::render
