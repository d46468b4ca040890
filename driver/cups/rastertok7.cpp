// rastertok7: the CUPS filter that prints raster pages through the graphics driver K-7 and
// writes its page data stream to standard output.
#include "driver/cups/fd_source.h"
#include "driver/cups/filter_log.h"
#include "driver/cups/raster_job.h"
#include "platform/utf16.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

volatile std::sig_atomic_t g_canceled = 0;

void Cancel(int) { g_canceled = 1; }

}  // namespace

int main(int argc, char** argv) {
    k7::cups::FilterLog log(std::cerr);
    if (argc < 6 || argc > 7) {
        std::cerr << "Usage: rastertok7 job-id user title copies options [file]\n";
        return 1;
    }
    // The scheduler cancels a job with SIGTERM; a waiting read must return so that the
    // filter can stop.
    struct sigaction action {};
    action.sa_handler = Cancel;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::string problem;
    auto request = k7::cups::ParseJobRequest(argv[5], argv[4], k7::cups::MaxCopiesOfPpd(std::getenv("PPD")), &problem);
    if (!request) {
        log.Error(problem);
        return 1;
    }
    int fd = 0;
    if (argc == 7) {
        fd = ::open(argv[6], O_RDONLY);
        if (fd < 0) {
            log.Error(std::string("cannot open the raster file: ") + std::strerror(errno));
            return 1;
        }
    }
    k7::cups::FilterJob job;
    if (const char* printer = std::getenv("PRINTER"); printer && *printer) job.printer = k7::platform::Utf8ToUtf16(printer);
    job.job_id = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    job.title = argv[3];
    job.request = *request;

    k7::cups::FdSource input(fd, &g_canceled);
    k7::ddi::FdSpoolOutput output(1);
    int status = k7::cups::RunRasterJob(job, input, output, log, &g_canceled);
    if (fd != 0) ::close(fd);
    return status;
}
