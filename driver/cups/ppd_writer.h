// The queue's PPD: what the device offers (media with their sizes and printable areas, the
// range of custom sizes, resolutions, copies, the landscape turn) and the driver's graphics
// choices, as the text CUPS and print dialogs read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace k7::cups {

// Lengths in 0.1 mm.
struct PpdMedium {
    std::string name;  // display name, UTF-8
    std::int32_t code = 0;
    std::int32_t width = 0;
    std::int32_t length = 0;
    // The printable area from the lower-left corner of the portrait page.
    std::int32_t left = 0, bottom = 0, right = 0, top = 0;
};

struct PpdDescription {
    std::vector<PpdMedium> media;
    std::int32_t default_code = 0;  // the medium chosen unless the job says otherwise
    std::int32_t min_width = 0, min_length = 0, max_width = 0, max_length = 0;
    std::int32_t end_margin = 0;  // lost at each end of a custom size
    std::vector<std::pair<std::int32_t, std::int32_t>> resolutions;  // dots per inch across, along
    std::int32_t max_copies = 0;  // copies the printer makes of a page
    std::int32_t job_copies = 9999;  // the most copies a job may ask for
    std::int32_t default_dither = 0;      // 0 None, 1 Coarse, 2 Fine, 3 Line Art
    bool default_mirror = false;
    std::string version;  // "3.01"
};

// A PPD option keyword for a medium name: letters, digits and dots; a letter after a dropped
// character is made upper case ("Shrink tube 3.0mm" becomes "ShrinkTube3.0mm").
std::string MediumKeyword(std::string_view name);

// The PPD text. Choices reach the raster filter in the page header's cupsInteger fields
// (driver/cups/raster_options.h).
std::string WritePpd(const PpdDescription& description);

}  // namespace k7::cups
