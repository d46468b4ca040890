// Raster bytes from a file descriptor (standard input or the job's file), giving up when the
// job is canceled while a read waits.
#pragma once

#include "driver/cups/raster_reader.h"

#include <csignal>

namespace k7::cups {

class FdSource : public ByteSource {
public:
    FdSource(int fd, const volatile std::sig_atomic_t* canceled) : fd_(fd), canceled_(canceled) {}
    bool Read(std::uint8_t* buffer, std::size_t n, std::size_t* got, std::string* error) override;

private:
    int fd_;
    const volatile std::sig_atomic_t* canceled_;
};

}  // namespace k7::cups
