// Single-instance lock on a runtime file with flock.
#include "platform/instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace k7::platform {
namespace {

// Makes the folder (mode 0700) when missing, its parents as usual.
void CreatePrivateFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder.parent_path(), ec);
    mkdir(folder.c_str(), 0700);
}

}  // namespace

std::filesystem::path RuntimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
    std::filesystem::path folder;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) {
        folder = std::filesystem::path(cache) / "k7duo-runtime";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".cache" / "k7duo-runtime";
    } else {
        std::error_code ec;
        std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        folder = (ec ? std::filesystem::path("/tmp") : temp) / ("k7duo-" + std::to_string(getuid()));
    }
    CreatePrivateFolder(folder);
    return folder;
}

InstanceLock::InstanceLock(std::string_view name, const std::filesystem::path& folder)
    : file_(folder / (std::string(name) + ".lock")) {
    // The folder must be the user's own: another user's folder or a link could hold a file
    // that blocks or redirects the lock.
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) {
        reason_ = folder.string() + ": " + std::strerror(errno);
        return;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 022) != 0) {
        reason_ = folder.string() + " is not a folder of your own that only you can write to";
        return;
    }
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        reason_ = file_.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Acquired;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    } else {
        reason_ = file_.string() + ": " + std::strerror(errno);
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace k7::platform
