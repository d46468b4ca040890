// Page settings from raster headers and job options, and the device mode built from them.
#include "driver/cups/page_settings.h"

#include "driver/common/media_table.h"
#include "driver/cups/raster_options.h"
#include "driver/ddi/devmode.h"
#include "platform/printer.h"

#include <cups/cups.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace k7::cups {
namespace {

namespace dm = ddi::devmode;
using drv::Field;

constexpr double kTenthsMmPerPoint = 254.0 / 72.0;

// Options given without a value ("-o landscape") arrive as the name alone.
bool IsTrue(const char* value) {
    std::string v = value ? value : "";
    return v != "false" && v != "no" && v != "off";
}

}  // namespace

JobRequest ParseJobRequest(std::string_view options, std::string_view copies) {
    JobRequest job;
    cups_option_t* parsed = nullptr;
    std::string text(options);
    int count = cupsParseOptions(text.c_str(), 0, &parsed);
    if (const char* orientation = cupsGetOption("orientation-requested", count, parsed)) {
        std::string o = orientation;
        if (o == "3" || o == "6") job.orientation = drv::kPortrait;
        else if (o == "4" || o == "5") job.orientation = drv::kLandscape;
    } else if (const char* landscape = cupsGetOption("landscape", count, parsed); landscape && IsTrue(landscape)) {
        job.orientation = drv::kLandscape;
    }
    cupsFreeOptions(count, parsed);
    int n = 0;
    auto [end, err] = std::from_chars(copies.data(), copies.data() + copies.size(), n);
    if (err == std::errc() && end == copies.data() + copies.size() && n > 1) job.copies = n;
    return job;
}

PageSettings SettingsForPage(const RasterPage& page, const JobRequest& job) {
    PageSettings s;
    if (std::uint32_t code = page.integers[kMediumCode] ? page.integers[kMediumCode] : page.integers[kPaperSizeCode])
        s.paper_code = static_cast<std::int32_t>(code);
    if (page.page_size[1] > 0) {
        const double mm = std::round(page.page_size[1] * kTenthsMmPerPoint / 10.0);
        const double kept = std::clamp(mm, drv::g_MinCut / 10.0, drv::g_MaxCut / 10.0);
        s.length = static_cast<std::int32_t>(kept) * 10;
        s.length_outside = kept != mm;
    }
    s.orientation = job.orientation;
    if (std::uint32_t v = page.integers[kDitheringChoice]; v >= 1 && v <= 4) s.dither_row = static_cast<std::int32_t>(v) - 1;
    if (std::uint32_t v = page.integers[kMirrorChoice]; v >= 1 && v <= 2) s.mirror = static_cast<std::int32_t>(v) - 1;
    s.copies = std::clamp(job.copies, 1, drv::g_MaxCopies);
    return s;
}

std::array<std::uint8_t, drv::kDevModeSize> BuildDevMode(const PageSettings& settings, platform::Printer& printer) {
    drv::SelfDMode devmode;
    drv::CfcConvertSelfDMode(devmode.bytes, {}, &printer, printer.Name(), 0, drv::kConvertCopyDevMode, 16);
    std::uint32_t fields = devmode.U32(dm::kFields);
    auto set16 = [&](std::size_t offset, std::int32_t value, std::uint32_t bits) {
        devmode.SetU16(offset, static_cast<std::uint16_t>(value));
        fields |= bits;
    };
    // The piece length travels with the paper size, as applications send it.
    if (settings.paper_code) set16(dm::kPaperSize, *settings.paper_code, dm::kFieldPaperSize);
    if (settings.length) set16(dm::kPaperLength, *settings.length, dm::kFieldPaperSize | dm::kFieldPaperLength);
    if (settings.orientation) set16(dm::kOrientation, *settings.orientation, dm::kFieldOrientation);
    set16(dm::kCopies, settings.copies, dm::kFieldCopies);
    devmode.SetU32(dm::kFields, fields);
    if (settings.mirror) devmode.Set(Field::BytePosMode, *settings.mirror);
    if (settings.dither_row) {
        devmode.Set(Field::GraphicsDither, *settings.dither_row);
        devmode.Set(Field::BitmapDither, *settings.dither_row);
    }
    std::array<std::uint8_t, drv::kDevModeSize> bytes;
    std::copy_n(devmode.bytes.begin(), bytes.size(), bytes.begin());
    return bytes;
}

}  // namespace k7::cups
