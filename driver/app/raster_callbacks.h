// The driver's job callbacks: raster pages to the filter's job runner, and the printer's
// own command stream passed through untouched.
#pragma once

#include <pappl/pappl.h>

namespace k7::app {

// The document format of the printer's command stream.
inline constexpr const char* kCommandFormat = "application/vnd.k7duo-commands";

bool StartRasterJob(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device);
bool StartRasterPage(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device, unsigned page);
bool WriteRasterLine(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device, unsigned y,
                     const unsigned char* line);
bool EndRasterPage(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device, unsigned page);
bool EndRasterJob(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device);

bool PrintCommandFile(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device);

}  // namespace k7::app
