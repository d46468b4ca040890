// Single-instance lock: an exclusive lock on a file in the user's runtime folder, held for
// the life of the process (the operating system drops it when the process ends).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace k7::platform {

// $XDG_RUNTIME_DIR; else a folder of the user's own, created with mode 0700 when missing:
// $XDG_CACHE_HOME/k7duo-runtime (default ~/.cache/k7duo-runtime), or k7duo-UID in the
// temporary folder without a home. A folder that is not a real folder of the user's own (a
// link, another user's) is refused by the users of this path, never followed.
std::filesystem::path RuntimeFolder();

class InstanceLock {
public:
    enum class State { Acquired, HeldElsewhere, Failed };

    // Creates or opens folder/<name>.lock and tries to lock it without waiting.
    InstanceLock(std::string_view name, const std::filesystem::path& folder = RuntimeFolder());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State GetState() const { return state_; }
    const std::filesystem::path& File() const { return file_; }
    // Why the lock could not be taken (Failed), e.g. "Permission denied".
    const std::string& Reason() const { return reason_; }

private:
    int fd_ = -1;
    State state_ = State::Failed;
    std::filesystem::path file_;
    std::string reason_;
};

}  // namespace k7::platform
