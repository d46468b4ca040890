// Device-mode-change notices as Unix datagrams to every listener's socket in one folder.
#include "platform/devmode_broadcast.h"

#include "platform/instance_lock.h"
#include "platform/utf16.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace k7::platform {
namespace {

constexpr std::string_view kSocketSuffix = ".sock";

bool Address(const std::filesystem::path& file, sockaddr_un* address) {
    const std::string& path = file.native();
    // Uses >= so the terminating NUL still fits in sun_path; a longer path is refused rather than
    // cut.
    if (path.size() >= sizeof address->sun_path) return false;
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

std::filesystem::path DevModeBroadcastFolder() {
    // Outside the per-user runtime folder the user id keeps users apart.
    return RuntimeFolder() /
           (std::string("k7duo-devmode") + (std::getenv("XDG_RUNTIME_DIR") ? "" : "-" + std::to_string(getuid())));
}

DevModeChangeListener::DevModeChangeListener(const std::filesystem::path& folder) {
    // Numbers the listeners of one process, so two listeners in the same process get distinct
    // files such as 1234-0.sock and 1234-1.sock.
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    // Permissions are set only when this call created the folder; an existing folder keeps its
    // mode.
    if (std::filesystem::create_directories(folder, ec))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    file_ = folder / (std::to_string(getpid()) + "-" + std::to_string(counter++) + std::string(kSocketSuffix));
    sockaddr_un address;
    if (!Address(file_, &address)) return;
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    ::unlink(file_.c_str());
    // The unlink before this clears a socket file left by an earlier process with the same pid,
    // which would otherwise make bind fail with EADDRINUSE.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

DevModeChangeListener::~DevModeChangeListener() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(file_.c_str());
}

std::optional<std::u16string> DevModeChangeListener::Receive(std::chrono::milliseconds wait) {
    if (fd_ < 0) return std::nullopt;
    auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // The time left is recomputed on each pass, so retries after EINTR or after a dropped
        // datagram do not extend the overall wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd_, POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char buffer[kMaxDevModeNoticeBytes];
        // MSG_TRUNC makes recv return the datagram's full length, so one larger than the buffer is
        // noticed and skipped. MSG_DONTWAIT turns a readiness that no longer holds into EAGAIN
        // instead of a block.
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_TRUNC | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return std::nullopt;
        }
        if (static_cast<std::size_t>(n) <= sizeof buffer) return Utf8ToUtf16({buffer, static_cast<std::size_t>(n)});
    }
}

int BroadcastDevModeChange(std::u16string_view printer_name, const std::filesystem::path& folder) {
    std::string notice = Utf16ToUtf8(printer_name);
    // A longer notice would exceed every listener's receive buffer and be dropped there, so it is
    // not sent at all.
    if (notice.size() > kMaxDevModeNoticeBytes) return 0;
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    int reached = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path& file = entry.path();
        sockaddr_un address;
        if (!file.native().ends_with(kSocketSuffix) || !Address(file, &address)) continue;
        // MSG_DONTWAIT turns a listener with a full queue into a failed, uncounted send instead of
        // a stall; MSG_NOSIGNAL keeps the send from raising SIGPIPE.
        if (::sendto(fd, notice.data(), notice.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                     reinterpret_cast<const sockaddr*>(&address), sizeof address) >= 0) {
            ++reached;
        } else if (errno == ECONNREFUSED) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    }
    ::close(fd);
    return reached;
}

}  // namespace k7::platform
