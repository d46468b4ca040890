// Page settings from raster headers and the job's options.
#include "driver/cups/page_settings.h"

#include "driver/common/media_table.h"
#include "driver/cups/raster_options.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace k7::cups {
namespace {

using drv::Field;

// 254 tenths of a millimetre per inch over 72 points per inch. For example, 288 points give 1016
// tenths.
constexpr double kTenthsMmPerPoint = 254.0 / 72.0;

// Options given without a value ("-o landscape") arrive as the name alone.
bool IsTrue(const char* value) {
    // A null value counts as true. Only the three literal words make it false, so "-o landscape"
    // and "landscape=yes" both give true.
    std::string v = value ? value : "";
    return v != "false" && v != "no" && v != "off";
}

// A paper code of the media table; the custom size has none.
bool KnownPaper(std::uint32_t code) {
    // The table ends at the first row with an empty name.
    for (const drv::PaperEntry* row = drv::g_PaperList; !row->name.empty(); ++row)
        if (static_cast<std::uint32_t>(row->resource) == code) return true;
    return false;
}

}  // namespace

std::optional<JobRequest> ParseJobRequest(std::string_view options, std::string_view copies, int max_copies,
                                          std::string* error) {
    JobRequest job;
    long long n = 0;
    auto [end, err] = std::from_chars(copies.data(), copies.data() + copies.size(), n);
    // The copies text must be a whole number from 1 to max_copies. "0", "3a" or max_copies + 1
    // fail with an error naming the range.
    if (err != std::errc() || end != copies.data() + copies.size() || n < 1 || n > max_copies) {
        *error = "the job asks for \"" + std::string(copies) + "\" copies; 1 to " + std::to_string(max_copies) +
                 " can be printed";
        return std::nullopt;
    }
    job.copies = static_cast<int>(n);
    cups_option_t* parsed = nullptr;
    std::string text(options);
    int count = cupsParseOptions(text.c_str(), 0, &parsed);
    // orientation-requested takes precedence over landscape. Its IPP values 3 and 6 mean portrait,
    // 4 and 5 landscape. Any other value leaves the orientation unset, and landscape is then not
    // looked at.
    if (const char* orientation = cupsGetOption("orientation-requested", count, parsed)) {
        std::string o = orientation;
        if (o == "3" || o == "6") job.orientation = drv::kPortrait;
        else if (o == "4" || o == "5") job.orientation = drv::kLandscape;
    } else if (const char* landscape = cupsGetOption("landscape", count, parsed); landscape && IsTrue(landscape)) {
        job.orientation = drv::kLandscape;
    }
    // The parsed options are freed before returning; job holds only values taken from them.
    cupsFreeOptions(count, parsed);
    return job;
}

int MaxCopiesOfPpd(const char* path) {
    // With no path, a PPD that cannot be opened, or a cupsMaxCopies that is missing, malformed or
    // below 1, kDefaultMaxCopies is the answer.
    if (!path) return kDefaultMaxCopies;
    // The filter reads its own queue's PPD, what this interface is still kept for.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ppd_file_t* ppd = ppdOpenFile(path);
    if (!ppd) return kDefaultMaxCopies;
    int most = kDefaultMaxCopies;
    if (ppd_attr_t* attr = ppdFindAttr(ppd, "cupsMaxCopies", nullptr); attr && attr->value) {
        const std::string_view value = attr->value;
        int n = 0;
        auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (err == std::errc() && end == value.data() + value.size() && n >= 1) most = n;
    }
    ppdClose(ppd);
#pragma GCC diagnostic pop
    return most;
}

PageSettings SettingsForPage(const RasterPage& page, const JobRequest& job) {
    PageSettings s;
    const std::uint32_t medium = page.integers[kMediumCode];
    const std::uint32_t size = page.integers[kPaperSizeCode];
    // A known medium code is used as is. Otherwise the paper size code is the fallback, and when
    // that is zero paper_code keeps its default. The warning is given only for a nonzero, unknown
    // medium.
    if (medium && KnownPaper(medium)) {
        s.paper_code = static_cast<std::int32_t>(medium);
    } else {
        if (medium)
            s.warning = "the page's medium code " + std::to_string(medium) + " names no medium; " +
                        (size ? "the paper size's medium (code " + std::to_string(size) + ") is used"
                              : std::string("the printer's medium is used"));
        if (size) s.paper_code = static_cast<std::int32_t>(size);
    }
    if (page.page_size[1] > 0) {
        // Page length in whole millimetres, compared with g_MinCut and g_MaxCut, which are in
        // tenths. For example, 288 points give 101.6 mm, rounded to 102, and are stored as 1020
        // tenths.
        const double mm = std::round(page.page_size[1] * kTenthsMmPerPoint / 10.0);
        if (mm < drv::g_MinCut / 10.0 || mm > drv::g_MaxCut / 10.0) {
            // A hostile or broken header may claim any finite size.
            const std::string length = mm < 1e6 ? std::to_string(static_cast<long>(mm)) + " mm" : "more than 1 km";
            s.error = "the page is " + length + " long; pieces of " + std::to_string(drv::g_MinCut / 10) + " to " +
                      std::to_string(drv::g_MaxCut / 10) + " mm can be printed";
        } else {
            s.length = static_cast<std::int32_t>(mm) * 10;
        }
    }
    s.orientation = job.orientation;
    // Header choices count from 1; zero or out-of-range leaves the setting unset. Dither 1 to 4
    // becomes row 0 to 3, and mirror 1 to 2 becomes 0 to 1.
    if (std::uint32_t v = page.integers[kDitheringChoice]; v >= 1 && v <= 4) s.dither_row = static_cast<std::int32_t>(v) - 1;
    if (std::uint32_t v = page.integers[kMirrorChoice]; v >= 1 && v <= 2) s.mirror = static_cast<std::int32_t>(v) - 1;
    // Copies are limited to the driver's maximum, even when the PPD allowed more.
    s.copies = std::clamp(job.copies, 1, drv::g_MaxCopies);
    return s;
}

}  // namespace k7::cups
