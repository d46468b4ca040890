// Which program the current process runs, and the desktop shell program that opens printing
// preferences for the user.
#pragma once

#include <string>

namespace k7::platform {

// The full path of the current process's executable; empty when it cannot be read.
std::u16string CurrentExecutablePath();

// The full path of the desktop shell program: K7_DESKTOP_SHELL when set; empty (no shell
// hosts printing preferences on this system) otherwise.
std::u16string DesktopShellPath();

}  // namespace k7::platform
