// A job's IPP request as the raster filter takes it: the job request it parses from
// CUPS-style options and the page header fields a queue's options would set.
#pragma once

#include "driver/app/app_media.h"
#include "driver/cups/raster_job.h"

#include <pappl/pappl.h>

#include <optional>
#include <string>

namespace k7::app {

struct IppRequest {
    cups::FilterJob job;
    AppMedium medium;
    int length = kDefaultLength;  // hundredths of a millimetre
    std::optional<int> dither_row;
    std::optional<bool> mirror;
};

// nullopt with *error when the job asks for a medium or length the printer cannot print.
// raster: the document is raster pages, whose copies the printer makes itself.
std::optional<IppRequest> ReadIppRequest(pappl_job_t* job, const pappl_pr_options_t& options, bool raster,
                                         std::string* error);

// Writes the choices into a page header: the page size of the medium and length, and the
// filter's option fields (every other cupsInteger cleared: PWG raster uses them for its own
// purposes).
void ApplyIppRequest(const IppRequest& choices, cups_page_header2_t& header);

}  // namespace k7::app
