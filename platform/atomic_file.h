// Replacing a file whole: write a temporary file beside it, flush, then rename over it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace k7::platform {

// Writes bytes to a temporary file in the target's folder (".NAME.XXXXXX") and renames it
// over the target, so the previous file stays intact when anything fails. The new file gets
// `mode` when given, else keeps the old file's permission bits (0666 less the umask for a
// new one). Temporary files of this naming that an interrupted save left in the folder more
// than an hour ago are removed first. A symbolic link stays, and the file it points to is
// replaced; a target that is not a regular file (a device such as /dev/null, a FIFO) is
// written in place instead. False on any failure, with errno set by the failing call.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::optional<mode_t> mode = std::nullopt);

// Permission bits of a new file: 0666 less the process's umask.
mode_t NewFileMode();

}  // namespace k7::platform
