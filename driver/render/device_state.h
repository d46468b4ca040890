// The graphics driver's per-device state: settings, public-device values, page geometry and
// band table, memory slots, spool buffer counters, job status, all in one zero-filled block
// bracketed by marks that every entry point checks.
#pragma once

#include "driver/common/printer_data.h"
#include "driver/common/selfdmode.h"
#include "driver/ddi/device_records.h"
#include "driver/ddi/halftone.h"
#include "driver/ddi/objects.h"
#include "driver/ddi/engine/spool_output.h"
#include "driver/ddi/types.h"

#include <string_view>

#include <array>
#include <cstdint>

namespace k7::render {

inline constexpr std::int16_t kDeviceMark = static_cast<std::int16_t>(0x8940);
inline constexpr std::size_t kNameChars = 260;

// Device modes: 1 is one byte per pixel; the others one bit. Only 0 and 1 make a surface.
inline constexpr std::int32_t kDeviceModeOneBit = 0;
inline constexpr std::int32_t kDeviceModeEightBit = 1;

// Graphics flags.
inline constexpr std::uint32_t kGraphicsGrayFills = 0x1;  // the driver's own gray-pattern fills

// Values taken from the settings record when the device is made.
struct PublicDevice {
    std::int32_t orientation = 0;
    std::int32_t dpi_x = 0;
    std::int32_t dpi_y = 0;
    std::int32_t diagonal = 0;
    std::array<std::uint8_t, 256> pattern_a{};
    std::int32_t pattern_a_type = 0;
    std::array<std::uint8_t, 256> pattern_b{};
    std::int32_t pattern_b_type = 0;
    ddi::HalftoneInfo halftone;
    ddi::ColourAdjustment colour_adjustment;
    std::int32_t copies = 0;
    std::uint32_t spool_capacity = 0;
    std::int32_t surface_kind = 0;
    std::int32_t device_mode = 0;
    std::uint32_t graphics_flags = 0;
    std::array<std::uint32_t, 5> user_block_sizes{};
    std::int32_t halftone_select = 0;
};

// Ten values: sizes in 0.1 mm (0-3), then in dots: physical size (4, 5), printable size
// (6, 7), offset of the printable area (8, 9).
using PaperFormat = std::array<std::int32_t, 10>;

struct BandingFormat {
    std::int32_t initial_bands = 0;
    std::int32_t largest_bands = 0;
    std::int32_t width_align = 0;
    std::int32_t height_align = 0;
    std::int32_t order = 0;  // 17 portrait; landscape 18 (bands left to right) or 34 (right to left)
    std::int32_t reserved[2] = {0, 0};
    std::int32_t flags = 0;  // 0x1: always band; 0x2: portrait rows aligned
};

inline constexpr std::int32_t kOrderPortrait = 17;
inline constexpr std::int32_t kOrderLandscape = 18;
inline constexpr std::int32_t kOrderLandscapeReversed = 34;
inline constexpr std::int32_t kBandingAlways = 0x1;
inline constexpr std::int32_t kBandingAlignRows = 0x2;

struct PageDescriptor {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t aligned_width = 0;
    std::int32_t aligned_height = 0;
    std::int32_t width = 0;   // W: printable dots along the bitmap's rows
    std::int32_t height = 0;  // H: printable rows
    std::int32_t stride = 0;
    std::int32_t reserved = 0;
};

inline constexpr std::int32_t kBandRender = 0x1;
inline constexpr std::int32_t kBandFullPage = 0x2;
inline constexpr std::int32_t kBandPassA = 0x4;
inline constexpr std::int32_t kBandPassB = 0x8;

struct Band {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t use_width = 0;
    std::int32_t use_height = 0;
    std::int32_t stride = 0;
    std::int32_t flags = 0;
};

inline constexpr std::size_t kMaxBands = 128;

// The bitmap being encoded: format 0 one bit per pixel, 1 one byte per pixel.
struct BitmapRecord {
    std::int32_t format = 0;
    std::uint8_t* bits = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;
    std::int32_t rows = 0;
};

// Job status bits.
inline constexpr std::uint32_t kJobDocStarted = 0x1;
inline constexpr std::uint32_t kJobPageStarted = 0x2;
inline constexpr std::uint32_t kJobWritten = 0x4;
inline constexpr std::uint32_t kJobWriteFailed = 0x8;
inline constexpr std::uint32_t kJobPageEnded = 0x10;

// System memory slots: 7 and 8 gray patterns, 9 scratch for reducing eight-bit bands to
// dots, 10 the spool buffer (1024 bytes kept free, then the pending output).
inline constexpr std::size_t kSysSlots = 11;
inline constexpr std::size_t kSlotPatterns = 7;
inline constexpr std::size_t kSlotPatternsCopy = 8;
inline constexpr std::size_t kSlotScratch = 9;
inline constexpr std::size_t kSlotSpool = 10;
inline constexpr std::size_t kSpoolFree = 1024;
inline constexpr std::uint32_t kSpoolCapacity = 0xF800;
inline constexpr std::size_t kUserSlots = 5;
inline constexpr std::size_t kSlotRotation = 0;

struct DeviceState {
    std::int16_t head_mark;
    std::uint32_t size;

    drv::SelfDMode record;
    PublicDevice pub;

    ddi::PrinterHandle* printer;
    ddi::DeviceHandle engine_device;
    std::array<char16_t, kNameChars> printer_name;
    std::array<char16_t, kNameChars> document_name;
    std::uint32_t job_id;
    bool start_doc_pending;
    std::int32_t page_count;
    std::int32_t escape_copies;

    PaperFormat paper_format;
    std::array<std::int32_t, 4> margins;
    BandingFormat banding;
    PageDescriptor page;
    std::array<Band, kMaxBands + 1> bands;
    std::int32_t band_count;
    std::int32_t current_band;
    ddi::Point band_origin;
    ddi::Size bitmap_size;

    std::array<std::array<std::uint8_t, ddi::kLogFontSize>, 3> fonts;
    std::uint32_t font_count;

    ddi::PaletteHandle palette;
    ddi::SurfaceHandle surface;
    ddi::SurfaceHandle bitmap;
    ddi::SurfaceObject* bitmap_view;
    BitmapRecord page_bitmap;

    std::uint8_t* sys_block;
    std::array<std::uint8_t*, kSysSlots> sys_slots;
    std::array<std::uint32_t, kSysSlots> sys_sizes;
    std::array<std::uint8_t*, kUserSlots> user_slots;
    std::uint32_t spool_pending;
    std::uint32_t job_status;
    std::int16_t suppress;
    drv::PrintProcCaps caps;

    std::int16_t tail_mark;
};

// The device behind a pointer from the engine, or nullptr when its marks are not intact.
DeviceState* CfgQueryMyDevice(void* device);
// The device of an entry point's argument; nullptr with error 87 when its marks are not intact.
DeviceState* CheckedDevice(void* device);
DeviceState* SurfaceDevice(ddi::SurfaceObject* surface);
// System memory slot 0 to 10 (nullptr when empty or out of range) and user memory slot 0 to 4.
std::uint8_t* CfgGetSysBufferPtr(DeviceState& device, std::size_t slot);
std::uint8_t* RtgGetUserBufferPtr(DeviceState& device, std::size_t slot);
// The settings record's printer name, for the common library's calls.
std::u16string_view PrinterName(const DeviceState& device);

}  // namespace k7::render
