// Reading a file descriptor, retrying interrupted reads unless the job was canceled.
#include "driver/cups/fd_source.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace k7::cups {

bool FdSource::Read(std::uint8_t* buffer, std::size_t n, std::size_t* got, std::string* error) {
    *got = 0;
    for (;;) {
        ssize_t r = ::read(fd_, buffer, n);
        if (r >= 0) {
            *got = static_cast<std::size_t>(r);
            return true;
        }
        if (errno == EINTR && !*canceled_) continue;
        *error = errno == EINTR ? "the job was canceled" : std::string("cannot read the raster data: ") + std::strerror(errno);
        return false;
    }
}

}  // namespace k7::cups
