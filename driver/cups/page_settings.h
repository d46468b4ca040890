// What a raster job asks of the device, page by page: the job's choices read from the page
// header and the job's options.
#pragma once

#include "driver/common/job_choices.h"
#include "driver/cups/raster_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// A page's choices, and what stands in the way of printing it.
struct PageSettings : drv::JobChoices {
    std::string error;    // why the page cannot be printed
    std::string warning;  // what of the header was not taken, and what was used instead

    friend bool operator==(const PageSettings&, const PageSettings&) = default;
};

// The page's medium (the chosen medium when it names one, else the paper size's), its
// length rounded to whole millimetres (the precision of the driver's length setting), the
// dithering and mirror choices, the job's orientation and the printer's copies of the page
// (1 to 10). A length outside 8 to 150 mm is
// an error: the content was laid out for a piece the printer cannot cut.
PageSettings SettingsForPage(const RasterPage& page, const JobRequest& job);

}  // namespace k7::cups
