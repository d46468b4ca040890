// Hosting a driver: its function table and a device's life cycle as the engine runs it.
#include "driver/ddi/host/host.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace k7::ddi {
namespace {

// Functions without which no device can be run.
constexpr FunctionIndex kNeeded[] = {
    FunctionIndex::kEnablePDEV,     FunctionIndex::kCompletePDEV, FunctionIndex::kDisablePDEV,
    FunctionIndex::kEnableSurface,  FunctionIndex::kDisableSurface, FunctionIndex::kStartPage,
    FunctionIndex::kSendPage,       FunctionIndex::kStartBanding, FunctionIndex::kNextBand,
    FunctionIndex::kStartDoc,       FunctionIndex::kEndDoc,       FunctionIndex::kCopyBits,
};

// The origin the driver reports when no band is left; PrintPage's banding loop stops on it.
const Point kPageDone{-1, -1};

}  // namespace

// The table is emptied before it is filled, so no function of an earlier driver is kept. Indexes
// beyond the table are ignored, and a repeated index keeps its last function. Enable fails with
// kErrorInvalidLevel if any function in kNeeded is missing, which is why other methods call those
// functions without a null check.
bool DriverTable::Enable(EnableDriverFn entry, std::uint32_t engine_version) {
    DriverEnableData data;
    if (!entry(engine_version, sizeof data, &data)) return false;
    functions_ = {};
    for (std::uint32_t i = 0; i < data.count; ++i) {
        auto index = static_cast<std::size_t>(data.functions[i].index);
        if (index < functions_.size()) functions_[index] = data.functions[i].function;
    }
    driver_version_ = data.driver_version;
    for (FunctionIndex needed : kNeeded) {
        if (!functions_[static_cast<std::size_t>(needed)]) {
            SetLastError(kErrorInvalidLevel);
            return false;
        }
    }
    return true;
}

// The driver's disable hook runs only when it was supplied; the table is emptied afterwards, so no
// driver function is reached through it later.
void DriverTable::Disable() {
    if (auto disable = Get<FunctionIndex::kDisableDriver>()) disable();
    functions_ = {};
}

namespace {

// The bytes one row's pixels need, rounded up to whole bytes and counted in 64 bits against
// overflow. A 10-pixel row needs 2 bytes at one bit and 10 at eight bits; a negative width counts
// as 0.
std::size_t NeededRowBytes(Size size, BitmapFormat format) {
    return static_cast<std::size_t>((static_cast<std::int64_t>(std::max(size.cx, 0)) * BitsPerPixel(format) + 7) / 8);
}

// The caller's stride may be larger than a row needs, but all cy rows must lie inside rows. A 10 ×
// 3 one-bit image with stride 4 needs at least 12 bytes.
bool RowsFit(Size size, BitmapFormat format, std::span<const std::uint8_t> rows, std::size_t row_bytes) {
    return size.cx > 0 && size.cy > 0 && row_bytes >= NeededRowBytes(size, format) &&
           rows.size() / row_bytes >= static_cast<std::size_t>(size.cy);
}

}  // namespace

// Only each row's needed bytes are copied, from the caller's stride to the bitmap's stride. The
// surface is unlocked on every path that locked it.
bool SourceBitmap::CopyRows(SurfaceHandle handle, Size size, std::span<const std::uint8_t> rows,
                            std::size_t row_bytes) {
    SurfaceObject* bitmap = LockSurface(handle);
    if (!bitmap || !RowsFit(size, bitmap->format, rows, row_bytes)) {
        if (bitmap) UnlockSurface(bitmap);
        return false;
    }
    const std::size_t need = NeededRowBytes(size, bitmap->format);
    for (std::int32_t y = 0; y < size.cy; ++y)
        std::memcpy(bitmap->bits + static_cast<std::size_t>(y) * bitmap->stride, rows.data() + y * row_bytes, need);
    UnlockSurface(bitmap);
    return true;
}

// The rows are checked before a bitmap is created, then copied into a new bitmap made with no bits
// of the caller's.
std::optional<SourceBitmap> SourceBitmap::FromRows(Size size, BitmapFormat format, std::span<const std::uint8_t> rows,
                                                   std::size_t row_bytes, std::vector<std::uint32_t> palette) {
    if (!RowsFit(size, format, rows, row_bytes)) return std::nullopt;
    SurfaceHandle handle = CreateBitmap(size, 0, format, nullptr);
    if (handle == SurfaceHandle::kNone) return std::nullopt;
    CopyRows(handle, size, rows, row_bytes);
    return SourceBitmap(handle, size, std::move(palette));
}

// Unlike FromOneBit, the caller's rows are given to CreateBitmap as the bitmap's bits, with
// row_bytes as the stride, instead of being copied. row_bytes must fit the 32-bit stride.
std::optional<SourceBitmap> SourceBitmap::OverOneBit(Size size, std::span<const std::uint8_t> rows,
                                                     std::size_t row_bytes) {
    if (!RowsFit(size, BitmapFormat::kOneBit, rows, row_bytes) ||
        row_bytes > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    // The engine only reads a source image.
    SurfaceHandle handle = CreateBitmap(size, static_cast<std::int32_t>(row_bytes), BitmapFormat::kOneBit,
                                        const_cast<std::uint8_t*>(rows.data()));
    if (handle == SurfaceHandle::kNone) return std::nullopt;
    return SourceBitmap(handle, size, {kPalette.begin(), kPalette.end()});
}

std::optional<SourceBitmap> SourceBitmap::FromOneBit(Size size, std::span<const std::uint8_t> rows,
                                                     std::size_t row_bytes) {
    return FromRows(size, BitmapFormat::kOneBit, rows, row_bytes, {kPalette.begin(), kPalette.end()});
}

// Index i maps to the gray with all three channels i: 128 gives 0x808080.
std::optional<SourceBitmap> SourceBitmap::FromGray(Size size, std::span<const std::uint8_t> rows,
                                                   std::size_t row_bytes) {
    std::vector<std::uint32_t> grays(256);
    for (std::uint32_t i = 0; i < 256; ++i) grays[i] = i * 0x010101;
    return FromRows(size, BitmapFormat::kEightBit, rows, row_bytes, std::move(grays));
}

// Indexed formats are refused, since no palette can be given here.
std::optional<SourceBitmap> SourceBitmap::FromColour(Size size, BitmapFormat format, std::span<const std::uint8_t> rows,
                                                     std::size_t row_bytes) {
    if (Indexed(format)) return std::nullopt;
    return FromRows(size, format, rows, row_bytes, {});
}

// The handle is taken, and the moved-from object is left with kNone so its destructor deletes
// nothing.
SourceBitmap::SourceBitmap(SourceBitmap&& other) noexcept
    : handle_(std::exchange(other.handle_, SurfaceHandle::kNone)),
      size_(other.size_),
      palette_(std::move(other.palette_)) {}

SourceBitmap::~SourceBitmap() {
    if (handle_ != SurfaceHandle::kNone) DeleteSurface(handle_);
}

// The image goes to the band's coordinates and is clipped to the band; the driver reads it from
// its top-left (0, 0). kCopyBits is in kNeeded, so it is called without a check, and the source is
// unlocked before returning.
bool PageCanvas::CopyBits(const SourceBitmap& image, Point at) {
    SurfaceObject* source = LockSurface(image.Handle());
    if (!source) return false;
    ColourTranslation xlate = Translation(image);
    const Rect target = ToBand({at.x, at.y, at.x + image.GetSize().cx, at.y + image.GetSize().cy});
    ClipObject clip = BandClip();
    Point from{0, 0};
    int ok = device_.driver_.Get<FunctionIndex::kCopyBits>()(surface_, source, &clip, &xlate, &target, &from);
    UnlockSurface(source);
    return ok != 0;
}

// The engine device is created first because EnablePDEV receives it, and it is deleted again if
// the driver refuses. The engine learns the driver device and halftone size before CompletePDEV
// ends setup.
bool Device::Enable(std::span<const std::uint8_t> devmode) {
    engine_device_ = CreateEngineDevice();
    std::array<SurfaceHandle, 6> patterns{};
    std::array<std::uint8_t, kGdiInfoSize> gdi{};
    std::array<std::uint8_t, kDevInfoSize> dev{};
    driver_device_ = driver_.Get<FunctionIndex::kEnablePDEV>()(devmode, patterns, gdi, dev, engine_device_,
                                                               device_name_, &printer_);
    if (!driver_device_) {
        DeleteEngineDevice(engine_device_);
        engine_device_ = DeviceHandle::kNone;
        return false;
    }
    gdi_info_ = DecodeGdiInfo(gdi);
    dev_info_ = DecodeDevInfo(dev);
    SetDriverDevice(engine_device_, driver_device_);
    SetDeviceHalftone(engine_device_, gdi_info_.halftone_pattern_size);
    driver_.Get<FunctionIndex::kCompletePDEV>()(driver_device_, engine_device_);
    return true;
}

// Needs a successful Enable. The surface stays locked until DisableSurface unlocks it.
bool Device::EnableSurface() {
    if (!driver_device_) return false;
    SurfaceHandle handle = driver_.Get<FunctionIndex::kEnableSurface>()(driver_device_);
    if (handle == SurfaceHandle::kNone) return false;
    surface_ = LockSurface(handle);
    return surface_ != nullptr;
}

// The name is copied into a u16string so the driver gets a null-terminated string.
bool Device::StartDoc(std::u16string_view document_name, std::uint32_t job_id) {
    if (!surface_) return false;
    std::u16string name(document_name);
    return driver_.Get<FunctionIndex::kStartDoc>()(surface_, name.c_str(), job_id) != 0;
}

// Without banding, one canvas at (0, 0) is drawn and the page is sent even if drawing failed. With
// banding, StartBanding gives the first band's origin and NextBand each next one until kPageDone;
// a failing band call stops the page at once.
bool Device::PrintPage(const std::function<bool(PageCanvas&)>& draw) {
    if (!surface_ || !driver_.Get<FunctionIndex::kStartPage>()(surface_)) return false;
    bool drawn = true;
    if (!surface_->banding) {
        PageCanvas canvas(*this, surface_, {0, 0});
        drawn = draw(canvas);
        return driver_.Get<FunctionIndex::kSendPage>()(surface_) != 0 && drawn;
    }
    Point origin;
    if (!driver_.Get<FunctionIndex::kStartBanding>()(surface_, &origin)) return false;
    while (origin != kPageDone) {
        PageCanvas canvas(*this, surface_, origin);
        // draw is evaluated before drawn, so every band is drawn even after one fails.
        drawn = draw(canvas) && drawn;
        if (!driver_.Get<FunctionIndex::kNextBand>()(surface_, &origin)) return false;
    }
    return drawn;
}

bool Device::EndDoc() {
    return surface_ && driver_.Get<FunctionIndex::kEndDoc>()(surface_, 0) != 0;
}

// The escape hook is optional; 0 is returned without it or without a surface.
std::uint32_t Device::Escape(std::uint32_t escape, std::span<const std::uint8_t> input,
                             std::span<std::uint8_t> output) {
    auto hook = driver_.Get<FunctionIndex::kEscape>();
    return surface_ && hook ? hook(surface_, escape, input, output) : 0;
}

// A second device is enabled with the new devmode, then the driver's ResetPDEV moves state from
// the old driver device to the new one. Swapping hands the new handles to this and the old ones,
// with the old surface, to next, whose Disable releases them. On failure this device is left as it
// was.
bool Device::Reset(std::span<const std::uint8_t> devmode) {
    auto reset = driver_.Get<FunctionIndex::kResetPDEV>();
    if (!driver_device_ || !reset) return false;
    Device next(driver_, printer_, device_name_);
    if (!next.Enable(devmode) || !reset(driver_device_, next.driver_device_)) return false;
    std::swap(engine_device_, next.engine_device_);
    std::swap(driver_device_, next.driver_device_);
    std::swap(surface_, next.surface_);
    std::swap(gdi_info_, next.gdi_info_);
    std::swap(dev_info_, next.dev_info_);
    next.Disable();
    return EnableSurface();
}

// The surface is unlocked before the driver is told to disable it, and surface_ is cleared so
// later calls see no surface.
void Device::DisableSurface() {
    if (!surface_) return;
    UnlockSurface(surface_);
    surface_ = nullptr;
    driver_.Get<FunctionIndex::kDisableSurface>()(driver_device_);
}

// Surface, driver device and engine device are released in that order; each is cleared, so a
// second call does nothing.
void Device::Disable() {
    DisableSurface();
    if (driver_device_) driver_.Get<FunctionIndex::kDisablePDEV>()(driver_device_);
    driver_device_ = nullptr;
    if (engine_device_ != DeviceHandle::kNone) DeleteEngineDevice(engine_device_);
    engine_device_ = DeviceHandle::kNone;
}

}  // namespace k7::ddi
