// Start-up rules of the editor that need no window: the operating-system check and the help
// file's place next to the program.
#pragma once

#include "platform/osversion.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace k7::editor {

// The single-instance lock's name; the hand-over socket beside it takes the same name.
inline constexpr std::string_view kInstanceName = "KestrelDuoPCApp";

// The start is allowed for the older family and for the NT family above major version 3.
bool OsAllowsStart(const platform::OsVersion& version);

// The help file is the program's own path with its extension replaced by ".html" (added
// when the program's name has none): /usr/lib/k7duo/K-7ProPC gives K-7ProPC.html beside it.
std::filesystem::path HelpFilePath(const std::filesystem::path& executable);

// "Not Exist Html Help File" with the path filled in.
std::string HelpMissingMessage(const std::filesystem::path& help_file);

}  // namespace k7::editor
