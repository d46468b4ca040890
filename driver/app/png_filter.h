// PNG documents: read with every libpng error ending the job (a damaged picture is refused
// with the reason), then printed through PAPPL's image filter as one gray page per copy.
#pragma once

#include <pappl/pappl.h>

namespace k7::app {

// Largest picture taken, in pixels each way.
inline constexpr unsigned kMaxPictureSide = 16384;

// A MIME filter from image/png to the driver's format, found before PAPPL's own.
bool PrintPng(pappl_job_t* job, pappl_device_t* device, void* data);

}  // namespace k7::app
