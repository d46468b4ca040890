// Replacing a file whole: write a temporary file beside it, flush, then rename over it.
#pragma once

#include <filesystem>
#include <string_view>

namespace k7::platform {

// Writes bytes to a temporary file in the target's folder and renames it over the target,
// so the previous file stays intact when anything fails. The new file keeps the old
// file's permission bits (0644 less the umask for a new one). False on any failure,
// with errno set by the failing call.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace k7::platform
