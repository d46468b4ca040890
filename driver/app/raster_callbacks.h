// The driver's job callbacks: raster pages to the filter's job runner, and the printer's
// own command stream passed through untouched.
#pragma once

#include "platform/spooler_cups.h"

#include <pappl/pappl.h>

namespace k7::app {

bool StartRasterJob(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device);
bool StartRasterPage(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device, unsigned page);
bool WriteRasterLine(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device, unsigned y,
                     const unsigned char* line);
bool EndRasterPage(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device, unsigned page);
bool EndRasterJob(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device);

bool PrintCommandFile(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device);

}  // namespace k7::app
