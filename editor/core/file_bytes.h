// Reading a whole document file into memory, bounded by the file's real size.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace k7::editor {

// The bytes of a regular file; nullopt when it cannot be opened or is not a regular file.
// The buffer is sized from the open file's own size, never from anything inside it.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

}  // namespace k7::editor
