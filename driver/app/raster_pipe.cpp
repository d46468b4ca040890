// The pipe, the runner's thread and the raster stream written into the pipe.
#include "driver/app/raster_pipe.h"

#include "driver/cups/fd_source.h"
#include "driver/cups/filter_log.h"

#include <fcntl.h>
#include <unistd.h>

namespace k7::app {

RasterPipe::~RasterPipe() {
    if (runner_.joinable()) {
        Cancel();
        Finish();
    }
}

bool RasterPipe::Start(const cups::FilterJob& job, ddi::SpoolOutput& output, std::ostream& log) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    job_ = job;
    const int read_fd = fds[0];
    write_fd_ = fds[1];
    raster_ = cupsRasterOpen(write_fd_, CUPS_RASTER_WRITE);
    try {
        runner_ = std::thread([this, read_fd, &output, &log] {
            cups::FilterLog filter_log(log);
            cups::FdSource source(read_fd, &canceled_);
            status_ = cups::RunRasterJob(job_, source, output, filter_log, &canceled_);
            // A writer still sending pages learns that nobody reads them.
            ::close(read_fd);
        });
    } catch (const std::system_error&) {
        ::close(read_fd);
        CloseWriter();
        return false;
    }
    return raster_ != nullptr;
}

bool RasterPipe::WritePage(cups_page_header2_t& header) {
    return raster_ && cupsRasterWriteHeader2(raster_, &header);
}

bool RasterPipe::WriteRow(const unsigned char* row, unsigned bytes) {
    return raster_ && cupsRasterWritePixels(raster_, const_cast<unsigned char*>(row), bytes) == bytes;
}

void RasterPipe::CloseWriter() {
    if (raster_) cupsRasterClose(raster_);
    raster_ = nullptr;
    if (write_fd_ >= 0) ::close(write_fd_);
    write_fd_ = -1;
}

int RasterPipe::Finish() {
    CloseWriter();
    if (runner_.joinable()) runner_.join();
    return status_;
}

}  // namespace k7::app
