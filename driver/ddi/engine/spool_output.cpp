// Spool outputs to file descriptors and the engine's spool write.
#include "driver/ddi/engine/spool_output.h"

#include <unistd.h>

#include <cerrno>

namespace k7::ddi {

// A write interrupted by a signal is retried. A short write is reported through *written and still
// returns true, so callers loop for the rest; error_ keeps only the first failure's errno.
bool FdSpoolOutput::Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t* written) {
    ssize_t n;
    do {
        n = ::write(fd_, data, count);
    } while (n < 0 && errno == EINTR);
    *written = n > 0 ? static_cast<std::uint32_t>(n) : 0;
    if (n < 0 && error_ == 0) error_ = errno;
    return n >= 0;
}

// *written is cleared first, so callers read 0 even when there is no handle or no output.
bool WritePrinter(PrinterHandle* handle, const void* data, std::uint32_t count, std::uint32_t* written) {
    *written = 0;
    if (!handle || !handle->output) return false;
    return handle->output->Write(static_cast<const std::uint8_t*>(data), count, written);
}

}  // namespace k7::ddi
