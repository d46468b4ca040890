// A raster job from start to end: the graphics driver loaded from the printer's driver files,
// one device for the job with the engine layer as host, each raster page drawn into the
// printable area through the driver's hooks, the page data written to the job's output.
#pragma once

#include "driver/cups/filter_log.h"
#include "driver/cups/page_settings.h"
#include "driver/cups/raster_reader.h"
#include "driver/ddi/engine/spool_output.h"

#include <csignal>
#include <string>

namespace k7::cups {

struct FilterJob {
    std::u16string printer = u"K-7Duo";  // the queue, whose stored data the driver reads
    std::uint32_t job_id = 0;
    std::string title;
    JobRequest request;
};

// 0 when every page was printed or the job was canceled (a page being read when *canceled
// becomes non-zero is not printed); 1 when the driver cannot be loaded or run, the raster
// is damaged, a page cannot be printed at its length or the output fails, each with an
// "ERROR:" line.
int RunRasterJob(const FilterJob& job, ByteSource& input, ddi::SpoolOutput& output, FilterLog& log,
                 const volatile std::sig_atomic_t* canceled);

}  // namespace k7::cups
