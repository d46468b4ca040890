// The engine's handle table: bitmaps, device surfaces, engine devices and palettes.
#include "driver/ddi/engine/engine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace k7::ddi {
namespace {

// One slot of the surface table: the object that LockSurface hands out, whether DeleteSurface must
// free its bits (set only when CreateBitmap allocated them itself), and how many LockSurface calls
// UnlockSurface has not yet matched.
struct SurfaceEntry {
    SurfaceObject object;
    bool owns_bits = false;
    int locks = 0;
};

// What AssociateSurface copies onto a surface tied to this device; a new device starts with no
// driver device and the default halftone pattern.
struct DeviceEntry {
    DriverDevice driver_device = nullptr;
    std::uint32_t halftone_pattern = kDefaultHalftonePattern;
};

// Surfaces, devices and palettes all draw ids from the one counter starting at 1, so each new
// handle of any kind takes the next number; every map is read and changed only under the one
// mutex.
struct Table {
    std::mutex mutex;
    std::uint32_t next = 1;
    // Held through unique_ptr, so the SurfaceObject address returned by LockSurface stays the same
    // for as long as its entry exists.
    std::map<std::uint32_t, std::unique_ptr<SurfaceEntry>> surfaces;
    std::map<std::uint32_t, DeviceEntry> devices;
    std::map<std::uint32_t, std::vector<std::uint32_t>> palettes;
};

// A function-local static, built on first use and shared by every caller in the process.
Table& TheTable() {
    static Table table;
    return table;
}

// The id is written into the object's own handle before it is stored, which is how UnlockSurface
// finds the entry again from the object pointer alone.
SurfaceHandle AddSurface(SurfaceEntry entry) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    std::uint32_t id = t.next++;
    entry.object.handle = static_cast<SurfaceHandle>(id);
    t.surfaces.emplace(id, std::make_unique<SurfaceEntry>(std::move(entry)));
    return static_cast<SurfaceHandle>(id);
}

// The caller must already hold t.mutex; an unknown handle gives null.
SurfaceEntry* FindSurface(Table& t, SurfaceHandle handle) {
    auto it = t.surfaces.find(static_cast<std::uint32_t>(handle));
    return it == t.surfaces.end() ? nullptr : it->second.get();
}

}  // namespace

// A stride of 0 means the aligned row from AlignedStride; any other stride must hold at least one
// packed row, e.g. cx=10 at 24 bits per pixel gives least=(240+7)/8=30 bytes. Bits passed in are
// used as given and not owned; without them, zeroed memory is allocated and is subject to the
// host's allocation limit.
SurfaceHandle CreateBitmap(Size size, std::int32_t stride, BitmapFormat format, void* bits) {
    std::int64_t row = AlignedStride(size.cx, format);
    std::int64_t least = (static_cast<std::int64_t>(size.cx) * BitsPerPixel(format) + 7) / 8;
    if (size.cx <= 0 || size.cy <= 0 || stride < 0 || (stride != 0 && stride < least)) {
        SetLastError(kErrorInvalidParameter);
        return SurfaceHandle::kNone;
    }
    std::int64_t used_stride = stride != 0 ? stride : row;
    std::int64_t bytes = used_stride * size.cy;
    // The total must be at most half of SIZE_MAX before it is turned into a size_t; larger sizes
    // fail as out of memory rather than as a bad parameter.
    if (bytes > static_cast<std::int64_t>(SIZE_MAX / 2)) {
        SetLastError(kErrorNotEnoughMemory);
        return SurfaceHandle::kNone;
    }
    SurfaceEntry entry;
    entry.object.type = SurfaceType::kBitmap;
    entry.object.format = format;
    entry.object.size = size;
    entry.object.stride = static_cast<std::int32_t>(used_stride);
    entry.object.bits_size = static_cast<std::size_t>(bytes);
    if (bits) {
        entry.object.bits = static_cast<std::uint8_t*>(bits);
    } else {
        entry.object.bits = static_cast<std::uint8_t*>(AllocZeroed(entry.object.bits_size));
        if (!entry.object.bits) {
            SetLastError(kErrorNotEnoughMemory);
            return SurfaceHandle::kNone;
        }
        entry.owns_bits = true;
    }
    return AddSurface(std::move(entry));
}

// Only the size is checked; no pixel memory is allocated or owned, so DeleteSurface frees nothing
// for these surfaces.
SurfaceHandle CreateDeviceSurface(void* driver_surface, Size size, BitmapFormat format) {
    if (size.cx <= 0 || size.cy <= 0) {
        SetLastError(kErrorInvalidParameter);
        return SurfaceHandle::kNone;
    }
    SurfaceEntry entry;
    entry.object.type = SurfaceType::kDevice;
    entry.object.format = format;
    entry.object.size = size;
    entry.object.driver_surface = driver_surface;
    return AddSurface(std::move(entry));
}

// The device's driver device and halftone pattern are copied at this moment; later SetDriverDevice
// or SetDeviceHalftone calls do not reach surfaces that are already associated. Both handles must
// exist.
bool AssociateSurface(SurfaceHandle surface, DeviceHandle device, std::uint32_t hooks) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    SurfaceEntry* entry = FindSurface(t, surface);
    auto dev = t.devices.find(static_cast<std::uint32_t>(device));
    if (!entry || dev == t.devices.end()) {
        SetLastError(kErrorInvalidParameter);
        return false;
    }
    entry->object.device = device;
    entry->object.driver_device = dev->second.driver_device;
    entry->object.hooks = hooks;
    entry->object.halftone_pattern = dev->second.halftone_pattern;
    return true;
}

// An unknown handle gives false without setting the last error.
bool MarkBandingSurface(SurfaceHandle surface) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    SurfaceEntry* entry = FindSurface(t, surface);
    if (!entry) return false;
    entry->object.banding = true;
    return true;
}

// Refused while any lock is outstanding, so a pointer from LockSurface cannot outlive its entry;
// the bits are freed only when the table owns them.
bool DeleteSurface(SurfaceHandle surface) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.surfaces.find(static_cast<std::uint32_t>(surface));
    if (it == t.surfaces.end() || it->second->locks > 0) {
        SetLastError(kErrorInvalidParameter);
        return false;
    }
    if (it->second->owns_bits) Free(it->second->object.bits);
    t.surfaces.erase(it);
    return true;
}

// Each successful call raises the lock count and must be matched by UnlockSurface with the
// returned pointer before the surface can be deleted.
SurfaceObject* LockSurface(SurfaceHandle surface) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    SurfaceEntry* entry = FindSurface(t, surface);
    if (!entry) return nullptr;
    ++entry->locks;
    return &entry->object;
}

// The entry is found through the object's own handle; a null pointer, an unknown handle or an
// extra unlock changes nothing, so the count never goes below zero.
void UnlockSurface(SurfaceObject* surface) {
    if (!surface) return;
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    SurfaceEntry* entry = FindSurface(t, surface->handle);
    if (entry && entry->locks > 0) --entry->locks;
}

DeviceHandle CreateEngineDevice() {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    std::uint32_t id = t.next++;
    t.devices.emplace(id, DeviceEntry{});
    return static_cast<DeviceHandle>(id);
}

bool SetDriverDevice(DeviceHandle device, DriverDevice driver_device) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.devices.find(static_cast<std::uint32_t>(device));
    if (it == t.devices.end()) return false;
    it->second.driver_device = driver_device;
    return true;
}

bool SetDeviceHalftone(DeviceHandle device, std::uint32_t pattern_size) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.devices.find(static_cast<std::uint32_t>(device));
    if (it == t.devices.end()) return false;
    it->second.halftone_pattern = pattern_size;
    return true;
}

// Surfaces associated with the device keep its handle and the values copied from it.
bool DeleteEngineDevice(DeviceHandle device) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    return t.devices.erase(static_cast<std::uint32_t>(device)) == 1;
}

// The colours are copied into the table; an empty list is refused, so a stored palette always has
// at least one colour.
PaletteHandle CreatePalette(std::span<const std::uint32_t> colours) {
    if (colours.empty()) {
        SetLastError(kErrorInvalidParameter);
        return PaletteHandle::kNone;
    }
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    std::uint32_t id = t.next++;
    t.palettes.emplace(id, std::vector<std::uint32_t>(colours.begin(), colours.end()));
    return static_cast<PaletteHandle>(id);
}

bool DeletePalette(PaletteHandle palette) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    return t.palettes.erase(static_cast<std::uint32_t>(palette)) == 1;
}

// Returns a copy; an unknown handle gives an empty vector, which no stored palette can be.
std::vector<std::uint32_t> PaletteColours(PaletteHandle palette) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.palettes.find(static_cast<std::uint32_t>(palette));
    return it == t.palettes.end() ? std::vector<std::uint32_t>{} : it->second;
}

}  // namespace k7::ddi
