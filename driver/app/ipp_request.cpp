// From PAPPL's print options to the filter's job request and page fields.
#include "driver/app/ipp_request.h"

#include "driver/app/printer_settings.h"
#include "driver/app/vendor_options.h"
#include "driver/cups/raster_options.h"
#include "platform/utf16.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace k7::app {
namespace {

std::string Millimetres(int hundredths) {
    char text[32];
    // %g drops trailing zeros: 1250 gives "12.5 mm" and 800 gives "8 mm".
    std::snprintf(text, sizeof text, "%g mm", hundredths / 100.0);
    return text;
}

}  // namespace

std::optional<IppRequest> ReadIppRequest(pappl_job_t* job, const pappl_pr_options_t& options, bool raster,
                                         std::string* error) {
    const std::string printer = papplPrinterGetName(papplJobGetPrinter(job));
    // The printer's saved settings supply the paper code of the loaded medium, used as MediumFor's
    // preferred choice.
    const PrinterSettings settings = ReadPrinterSettings(printer);
    IppRequest c;
    auto medium = MediumFor(options.media.size_width, options.media.type, settings.paper_code);
    if (!medium) {
        *error = "no medium is " + Millimetres(options.media.size_width) + " wide";
        return std::nullopt;
    }
    c.medium = *medium;
    // Whole millimetres, the precision of the driver's length setting.
    c.length = static_cast<int>(std::lround(options.media.size_length / 100.0)) * 100;
    // The range check uses the rounded length, so a job length of 750 rounds to 800 and is
    // accepted.
    if (c.length < kMinLength || c.length > kMaxLength) {
        *error = "pieces are " + Millimetres(kMinLength) + " to " + Millimetres(kMaxLength) + " long; the job asks for " +
                 Millimetres(options.media.size_length);
        return std::nullopt;
    }
    // Each vendor option sets its field only when the job carries it; an absent option stays
    // nullopt and its header field stays 0.
    if (const char* v = cupsGetOption(kDitheringOption, options.num_vendor, options.vendor)) c.dither_row = drv::DitheringRow(&drv::DitheringName::ipp, v);
    // Any value other than "true" gives false.
    if (const char* v = cupsGetOption(kMirrorOption, options.num_vendor, options.vendor)) c.mirror = !std::strcmp(v, "true");

    c.job.printer = platform::Utf8ToUtf16(printer);
    c.job.job_id = static_cast<std::uint32_t>(papplJobGetID(job));
    if (const char* name = papplJobGetName(job)) c.job.title = name;
    // Image documents come as one page per copy; raster pages are copied by the printer.
    const std::string copies = std::to_string(raster ? options.copies : 1);
    const std::string orientation = "orientation-requested=" + std::to_string(options.orientation_requested);
    auto request = cups::ParseJobRequest(orientation, copies, cups::kDefaultMaxCopies, error);
    if (!request) return std::nullopt;
    c.job.request = *request;
    return c;
}

void ApplyIppRequest(const IppRequest& choices, cups_page_header2_t& header) {
    // Hundredths of a millimetre become points, 72 per inch over 2540 hundredths per inch: a 900
    // width gives about 25.51 points and a PageSize of 26.
    const float width = static_cast<float>(choices.medium.width * 72.0 / 2540.0);
    const float length = static_cast<float>(choices.length * 72.0 / 2540.0);
    header.cupsPageSize[0] = width;
    header.cupsPageSize[1] = length;
    header.PageSize[0] = static_cast<unsigned>(std::lround(width));
    header.PageSize[1] = static_cast<unsigned>(std::lround(length));
    std::memset(header.cupsInteger, 0, sizeof header.cupsInteger);
    header.cupsInteger[cups::kPaperSizeCode] = static_cast<unsigned>(choices.medium.paper_code);
    // The row is stored one higher, so row 0 is written as 1 and stays distinct from a cleared
    // field's 0.
    if (choices.dither_row) header.cupsInteger[cups::kDitheringChoice] = static_cast<unsigned>(*choices.dither_row + 1);
    // 2 means mirrored and 1 means not mirrored; 0 is left for no choice.
    if (choices.mirror) header.cupsInteger[cups::kMirrorChoice] = *choices.mirror ? 2 : 1;
}

}  // namespace k7::app
