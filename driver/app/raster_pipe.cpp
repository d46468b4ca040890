// The pipe, the runner's thread and the raster stream written into the pipe.
#include "driver/app/raster_pipe.h"

#include "driver/cups/fd_source.h"
#include "driver/cups/filter_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace k7::app {

// Destroying a joinable std::thread ends the program, so a runner still going is canceled and
// joined first.
RasterPipe::~RasterPipe() {
    if (runner_.joinable()) {
        Cancel();
        Finish();
    }
}

bool RasterPipe::Start(const cups::FilterJob& job, ddi::SpoolOutput& output, std::ostream& log) {
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of any program this process executes.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    job_ = job;
    const int read_fd = fds[0];
    write_fd_ = fds[1];
    // The raster stream writes through WriteBuffered, with this pipe as context, rather than
    // straight to the descriptor.
    raster_ = cupsRasterOpenIO(WriteBuffered, this, CUPS_RASTER_WRITE);
    try {
        // The thread holds references to output and log and uses job_ and canceled_, so these must
        // stay alive until Finish joins it.
        runner_ = std::thread([this, read_fd, &output, &log] {
            cups::FilterLog filter_log(log);
            cups::FdSource source(read_fd, &canceled_);
            status_ = cups::RunRasterJob(job_, source, output, filter_log, &canceled_);
            // A writer still sending pages learns that nobody reads them.
            ::close(read_fd);
        });
    } catch (const std::system_error&) {
        ::close(read_fd);
        // CloseWriter closes raster_ and the write end; the read end was closed just above, since
        // no runner will read it.
        CloseWriter();
        return false;
    }
    // If cupsRasterOpenIO failed, the runner is already running; Start reports false and the
    // destructor cancels and joins it.
    return raster_ != nullptr;
}

bool RasterPipe::WritePage(cups_page_header2_t& header) {
    return raster_ && cupsRasterWriteHeader2(raster_, &header);
}

bool RasterPipe::WriteRow(const unsigned char* row, unsigned bytes) {
    return raster_ && cupsRasterWritePixels(raster_, const_cast<unsigned char*>(row), bytes) == bytes;
}

ssize_t RasterPipe::WriteBuffered(void* pipe, unsigned char* data, size_t bytes) {
    constexpr std::size_t kChunk = 64 * 1024;
    auto* self = static_cast<RasterPipe*>(pipe);
    self->buffer_.insert(self->buffer_.end(), data, data + bytes);
    // Bytes collect until 64 KiB: with 600-byte rows, the 110th row (66000 bytes) triggers the
    // write, and -1 makes the CUPS raster call fail.
    if (self->buffer_.size() >= kChunk && !self->Flush()) return -1;
    return static_cast<ssize_t>(bytes);
}

bool RasterPipe::Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(write_fd_, buffer_.data() + done, buffer_.size() - done);
        // The loop covers partial writes and retries interrupted ones; any other failure, such as
        // EPIPE after the runner closed its end, drops the buffered data.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            buffer_.clear();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
    return true;
}

void RasterPipe::CloseWriter() {
    if (raster_) {
        cupsRasterClose(raster_);
        // cupsRasterClose may push its last bytes through WriteBuffered, so they are flushed
        // before the write end closes and the runner sees end of file.
        Flush();
    }
    raster_ = nullptr;
    if (write_fd_ >= 0) ::close(write_fd_);
    write_fd_ = -1;
}

int RasterPipe::Finish() {
    CloseWriter();
    if (runner_.joinable()) runner_.join();
    // status_ starts at 1, so the result reads as a failure unless the runner stored a status
    // before the join.
    return status_;
}

}  // namespace k7::app
