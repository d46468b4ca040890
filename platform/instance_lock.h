// Single-instance lock: an exclusive lock on a file in the user's runtime folder, held for
// the life of the process (the operating system drops it when the process ends).
#pragma once

#include <filesystem>
#include <string_view>

namespace k7::platform {

// $XDG_RUNTIME_DIR, else the temporary folder.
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

private:
    int fd_ = -1;
    State state_ = State::Failed;
    std::filesystem::path file_;
};

}  // namespace k7::platform
