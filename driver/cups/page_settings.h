// What a raster job asks of the device, page by page: the settings read from the page
// header and the job's options, and the device mode an application would hand the driver.
#pragma once

#include "driver/common/selfdmode.h"
#include "driver/cups/raster_reader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

// The most copies a job may ask for when the queue's PPD does not say: the scheduler's own
// limit.
inline constexpr int kDefaultMaxCopies = 9999;

// "landscape" and "orientation-requested" (3 and 6 portrait, 4 and 5 landscape; the
// rasterizer has already turned the page for 5 and 6); copies from the fourth argument, a
// whole number from 1 to max_copies. nullopt with *error for other copies.
std::optional<JobRequest> ParseJobRequest(std::string_view options, std::string_view copies, int max_copies,
                                          std::string* error);

// The most copies a job may ask for: the PPD's "cupsMaxCopies", kDefaultMaxCopies when the
// file (null: none) or its keyword is missing.
int MaxCopiesOfPpd(const char* path);

struct PageSettings {
    std::optional<std::int32_t> paper_code;
    std::optional<std::int32_t> length;       // 0.1 mm, whole millimetres from 8 to 150
    std::optional<std::int32_t> orientation;
    std::optional<std::int32_t> dither_row;   // GraphicsDither and BitmapDither
    std::optional<std::int32_t> mirror;       // BytePosMode
    std::int32_t copies = 1;                  // the printer's copies of this page, 1 to 10
    std::string error;    // why the page cannot be printed
    std::string warning;  // what of the header was not taken, and what was used instead

    friend bool operator==(const PageSettings&, const PageSettings&) = default;
};

// The page's medium (the chosen medium when it names one, else the paper size's), its
// length rounded to whole millimetres (the precision of the driver's length setting), the
// dithering and mirror choices, and the job's orientation. A length outside 8 to 150 mm is
// an error: the content was laid out for a piece the printer cannot cut.
PageSettings SettingsForPage(const RasterPage& page, const JobRequest& job);

// The printer's settings as its default device mode, with the page's settings written
// into it as an application writes its choices: public fields with their field bits,
// private fields by value. The driver's merge refuses what it does not take.
std::array<std::uint8_t, drv::kDevModeSize> BuildDevMode(const PageSettings& settings, platform::Printer& printer);

}  // namespace k7::cups
