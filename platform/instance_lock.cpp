// Single-instance lock on a runtime file with flock.
#include "platform/instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace k7::platform {

std::filesystem::path RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return runtime;
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : temp;
}

InstanceLock::InstanceLock(std::string_view name, const std::filesystem::path& folder)
    // Outside the per-user runtime folder the user id keeps users apart.
    : file_(folder / (std::string(name) + (std::getenv("XDG_RUNTIME_DIR") ? "" : "-" + std::to_string(getuid())) +
                      ".lock")) {
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        state_ = State::Acquired;
    else
        state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Failed;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace k7::platform
