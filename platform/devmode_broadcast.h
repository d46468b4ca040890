// The device-mode-change broadcast: when a printer's stored settings change, every program
// that listens learns the printer's name. Each listener owns a datagram socket in one folder;
// a broadcast sends the name to every socket there.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace k7::platform {

// A notice is the printer name in UTF-8, one datagram, at most this long.
inline constexpr std::size_t kMaxDevModeNoticeBytes = 1024;

// RuntimeFolder()/k7duo-devmode (with the user id when there is no per-user runtime folder).
std::filesystem::path DevModeBroadcastFolder();

class DevModeChangeListener {
public:
    // Creates the folder if needed (owner only) and a socket in it named after the process.
    explicit DevModeChangeListener(const std::filesystem::path& folder = DevModeBroadcastFolder());
    ~DevModeChangeListener();
    DevModeChangeListener(const DevModeChangeListener&) = delete;
    DevModeChangeListener& operator=(const DevModeChangeListener&) = delete;

    bool Listening() const { return fd_ >= 0; }
    // Readable when a notice waits, for programs that watch it in their event loop.
    int Descriptor() const { return fd_; }
    // The next printer name, waiting at most `wait`; nullopt when none came. Oversized
    // datagrams are dropped.
    std::optional<std::u16string> Receive(std::chrono::milliseconds wait);

private:
    int fd_ = -1;
    std::filesystem::path file_;
};

// Sends the printer name to every listener in the folder and returns how many took it.
// Sockets whose listener is gone are removed; a name longer than a notice reaches nobody.
int BroadcastDevModeChange(std::u16string_view printer_name,
                           const std::filesystem::path& folder = DevModeBroadcastFolder());

}  // namespace k7::platform
