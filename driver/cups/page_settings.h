// What a raster job asks of the device, page by page: the settings read from the page
// header and the job's options, and the device mode an application would hand the driver.
#pragma once

#include "driver/common/selfdmode.h"
#include "driver/cups/raster_reader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace k7::platform {
class Printer;
}

namespace k7::cups {

// The job's own options (the filter's fifth argument) that bear on every page.
struct JobRequest {
    std::optional<std::int32_t> orientation;  // 1 portrait, 2 landscape; unset: the printer's setting
    int copies = 1;                            // the job's copies, 1 or more
};

// "landscape" and "orientation-requested" (3 and 6 portrait, 4 and 5 landscape); copies
// from the fourth argument, below 1 counting as 1.
JobRequest ParseJobRequest(std::string_view options, std::string_view copies);

struct PageSettings {
    std::optional<std::int32_t> paper_code;
    std::optional<std::int32_t> length;       // 0.1 mm, whole millimetres from 8 to 150
    bool length_outside = false;              // the page's length lay outside 8 to 150 mm
    std::optional<std::int32_t> orientation;
    std::optional<std::int32_t> dither_row;   // GraphicsDither and BitmapDither
    std::optional<std::int32_t> mirror;       // BytePosMode
    std::int32_t copies = 1;                  // the printer's copies of this page, 1 to 10

    friend bool operator==(const PageSettings&, const PageSettings&) = default;
};

// The page's medium (the chosen medium, else the paper size's), its length rounded to
// whole millimetres (the precision of the driver's length setting) and kept within 8 to
// 150 mm, the dithering and mirror choices, and the job's orientation.
PageSettings SettingsForPage(const RasterPage& page, const JobRequest& job);

// The printer's settings as its default device mode, with the page's settings written
// into it as an application writes its choices: public fields with their field bits,
// private fields by value. The driver's merge refuses what it does not take.
std::array<std::uint8_t, drv::kDevModeSize> BuildDevMode(const PageSettings& settings, platform::Printer& printer);

}  // namespace k7::cups
