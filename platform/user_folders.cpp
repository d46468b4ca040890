// XDG base folders of the user.
#include "platform/user_folders.h"

#include <cstdlib>

namespace k7::platform {
namespace {

std::filesystem::path Folder(const char* variable, const std::filesystem::path& below_home) {
    // A variable that is set but empty counts as unset, so XDG_DATA_HOME="" falls back to the path
    // below HOME.
    if (const char* xdg = std::getenv(variable); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    // Without HOME the result is relative, for example ./.config.
    return std::filesystem::path(home ? home : ".") / below_home;
}

}  // namespace

std::filesystem::path UserConfigFolder() { return Folder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path UserDataFolder() { return Folder("XDG_DATA_HOME", std::filesystem::path(".local") / "share"); }

}  // namespace k7::platform
