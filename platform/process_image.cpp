// The current executable from /proc, the desktop shell from the environment.
#include "platform/process_image.h"

#include "platform/utf16.h"

#include <cstdlib>
#include <filesystem>

namespace k7::platform {

std::u16string CurrentExecutablePath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::u16string() : Utf8ToUtf16(exe.string());
}

std::u16string DesktopShellPath() {
    const char* shell = std::getenv("K7_DESKTOP_SHELL");
    return shell ? Utf8ToUtf16(shell) : std::u16string();
}

}  // namespace k7::platform
