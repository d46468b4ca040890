// A temporary folder for the printer store of driver harnesses, in memory when /dev/shm is
// there (stores are rewritten on every run), removed when the process ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace k7::fuzz {

inline const std::filesystem::path& TempStoreRoot() {
    // Kept on the heap so that it outlives the exit handler that removes the folder.
    static const std::filesystem::path* root = [] {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "k7-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(TempStoreRoot(), ignored);
        });
        return new std::filesystem::path(pattern);
    }();
    return *root;
}

}  // namespace k7::fuzz
