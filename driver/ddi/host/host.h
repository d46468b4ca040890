// The engine side of a device's life cycle, for hosts (the k7driver tool, the raster filter,
// tests): enable a driver, create a device context from a device mode, enable its surface,
// run documents and pages (band by band when the surface asks for it), escapes, reset, disable.
#pragma once

#include "driver/ddi/device_records.h"
#include "driver/ddi/engine/engine.h"
#include "driver/ddi/engine/function_table.h"
#include "driver/ddi/engine/spool_output.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace k7::ddi {

// A driver's function table, obtained through its enable entry.
class DriverTable {
public:
    // False (with the driver's last error) when the driver refuses or leaves out a function
    // the host needs for a device's life cycle.
    bool Enable(EnableDriverFn entry, std::uint32_t engine_version = kEngineVersion);
    void Disable();
    std::uint32_t DriverVersion() const { return driver_version_; }

    template <FunctionIndex I>
    FunctionPointer<I> Get() const {
        return reinterpret_cast<FunctionPointer<I>>(functions_[static_cast<std::size_t>(I)]);
    }

private:
    std::array<AnyFunction, static_cast<std::size_t>(FunctionIndex::kEscape) + 1> functions_{};
    std::uint32_t driver_version_ = 0;
};

// A source image as an engine bitmap with the colours of its pixels.
class SourceBitmap {
public:
    // Rows of `row_bytes` bytes, bit 7 of a row's first byte leftmost, a set bit black.
    // nullopt when the rows are shorter than the size needs or the engine has no memory.
    static std::optional<SourceBitmap> FromOneBit(Size size, std::span<const std::uint8_t> rows,
                                                  std::size_t row_bytes);
    // Rows of `row_bytes` bytes, one gray a pixel from 0 (black) to 255 (white).
    static std::optional<SourceBitmap> FromGray(Size size, std::span<const std::uint8_t> rows, std::size_t row_bytes);
    // Rows of `row_bytes` bytes: red, green, blue a pixel (24-bit), and alpha (32-bit).
    static std::optional<SourceBitmap> FromColour(Size size, BitmapFormat format, std::span<const std::uint8_t> rows,
                                                  std::size_t row_bytes);
    // As FromOneBit, but over the caller's rows instead of a copy: the image shows whatever
    // the rows hold when it is drawn, so a caller with many pages of one size fills the same
    // rows again. The rows must outlive the image.
    static std::optional<SourceBitmap> OverOneBit(Size size, std::span<const std::uint8_t> rows,
                                                  std::size_t row_bytes);
    SourceBitmap(SourceBitmap&& other) noexcept;
    SourceBitmap& operator=(SourceBitmap&&) = delete;
    ~SourceBitmap();

    SurfaceHandle Handle() const { return handle_; }
    Size GetSize() const { return size_; }
    // Colours of the pixel indices; empty for direct-colour images.
    std::span<const std::uint32_t> Palette() const { return palette_; }
    static constexpr std::array<std::uint32_t, 2> kPalette = {0x00FFFFFF, 0x00000000};

private:
    SourceBitmap(SurfaceHandle handle, Size size, std::vector<std::uint32_t> palette)
        : handle_(handle), size_(size), palette_(std::move(palette)) {}
    static std::optional<SourceBitmap> FromRows(Size size, BitmapFormat format, std::span<const std::uint8_t> rows,
                                                std::size_t row_bytes, std::vector<std::uint32_t> palette);
    static bool CopyRows(SurfaceHandle handle, Size size, std::span<const std::uint8_t> rows, std::size_t row_bytes);
    SurfaceHandle handle_;
    Size size_;
    std::vector<std::uint32_t> palette_;
};

class Device;

// Drawing into the page in page coordinates through the driver's hooks, as the engine does
// for an application: the host calls the draw function once per band and the canvas moves
// each call into the band, clips it to the page's printable size (and the canvas clip), and
// makes brushes and colour translations for the device. Colours are 0x00BBGGRR. Each call
// is false when the driver's hook fails or the driver has none.
class PageCanvas {
public:
    // Copies the image with its top-left corner at `at` through the driver's copy hook.
    bool CopyBits(const SourceBitmap& image, Point at);
    Point BandOrigin() const { return origin_; }

    // Later calls draw only inside the union of these page rectangles; empty: anywhere.
    void SetClip(std::span<const Rect> rects);
    // A rectangle filled with a colour's brush (bit blit, pattern copy).
    bool FillRect(const Rect& rect, std::uint32_t colour);
    // The union of rectangles painted with a colour's brush (paint, copy pen).
    bool FillRegion(std::span<const Rect> rects, std::uint32_t colour);
    // A path (28.4 fixed point page coordinates) filled by a fill mode, or stroked.
    bool FillPath(const PathObject& path, std::uint32_t colour, std::uint32_t fill_mode);
    bool StrokePath(const PathObject& path, std::uint32_t colour, const LineAttributes& line);
    // A one-pixel line up to (not including) `to`.
    bool Line(Point from, Point to, std::uint32_t colour);
    // Glyph images placed in page coordinates, over an opaque rectangle when one is given.
    bool Text(const std::vector<Glyph>& glyphs, std::uint32_t colour, const Rect* opaque,
              std::uint32_t opaque_colour);
    // Shaded rectangles or triangles between vertices in page coordinates.
    bool Gradient(std::span<const GradientVertex> vertices, std::span<const std::uint32_t> mesh, std::uint32_t mode);
    // The image combined with the page at `at` by a raster operation (with a colour's brush
    // as the pattern).
    bool BitBlt(const SourceBitmap& image, Point at, std::uint32_t rop4, std::uint32_t pattern_colour);
    // The whole image scaled onto a page rectangle in a stretch mode.
    bool StretchBlt(const SourceBitmap& image, const Rect& rect, std::uint32_t mode);
    // The whole image scaled onto a page rectangle and blended over it with a constant alpha
    // (and its own alpha when it has one).
    bool AlphaBlend(const SourceBitmap& image, const Rect& rect, std::uint8_t alpha);
    // The whole image scaled onto a page rectangle without its pixels of the key (an index
    // for indexed images, a colour otherwise).
    bool TransparentBlt(const SourceBitmap& image, const Rect& rect, std::uint32_t key);
    // The whole image mapped onto the parallelogram whose corners (page pixels) take its
    // top-left, top-right and bottom-left corners.
    bool PlgBlt(const SourceBitmap& image, const std::array<Point, 3>& corners, std::uint32_t mode);

private:
    friend class Device;
    PageCanvas(Device& device, SurfaceObject* surface, Point origin)
        : device_(device), surface_(surface), origin_(origin) {}
    Rect ToBand(const Rect& r) const;
    // The printable page in band coordinates, with the canvas clip.
    ClipObject BandClip() const;
    ColourTranslation Translation(const SourceBitmap& image) const;
    Device& device_;
    SurfaceObject* surface_;
    Point origin_;
    std::vector<Rect> clip_;  // page coordinates, disjoint
    bool clipped_ = false;
};

class Device {
public:
    Device(const DriverTable& driver, PrinterHandle& printer, std::u16string device_name)
        : driver_(driver), printer_(printer), device_name_(std::move(device_name)) {}
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() { Disable(); }

    // Creates the driver's device from a device mode of devmode.size() bytes (empty: none)
    // and completes it. False when the driver refuses; GetLastError() tells why.
    bool Enable(std::span<const std::uint8_t> devmode);
    bool EnableSurface();
    bool StartDoc(std::u16string_view document_name, std::uint32_t job_id);
    // One page: draw is called for the whole page, or for each band of a banding surface.
    bool PrintPage(const std::function<bool(PageCanvas&)>& draw);
    bool EndDoc();
    std::uint32_t Escape(std::uint32_t escape, std::span<const std::uint8_t> input, std::span<std::uint8_t> output);
    // The application changed its settings mid-job: a new device from devmode takes over
    // the job (the driver's reset), the old one is disabled. False leaves the old device.
    bool Reset(std::span<const std::uint8_t> devmode);
    void DisableSurface();
    void Disable();

    // A brush of a colour, made as the engine makes brushes: a palette colour is solid;
    // otherwise the driver's dither cell (or the engine's halftone cell) is its pattern, and
    // the driver realises it when asked, with a dither-colour request when the device
    // dithers on realisation.
    BrushObject ColourBrush(std::uint32_t colour) const;
    // The driver's own dither cell of a colour: Dev().dither_cy rows of Dev().dither_cx
    // palette indices. nullopt when the driver has no cell for it (it leaves the colour to
    // the engine, or the device has no cell size).
    std::optional<std::vector<std::uint32_t>> DitherCell(std::uint32_t colour) const;

    DriverDevice Driver() const { return driver_device_; }
    const GdiInfo& Gdi() const { return gdi_info_; }
    const DevInfo& Dev() const { return dev_info_; }
    SurfaceObject* Surface() const { return surface_; }
    const DriverTable& Table() const { return driver_; }

private:
    friend class PageCanvas;
    const DriverTable& driver_;
    PrinterHandle& printer_;
    std::u16string device_name_;
    DeviceHandle engine_device_ = DeviceHandle::kNone;
    DriverDevice driver_device_ = nullptr;
    SurfaceObject* surface_ = nullptr;
    GdiInfo gdi_info_;
    DevInfo dev_info_;
};

}  // namespace k7::ddi
