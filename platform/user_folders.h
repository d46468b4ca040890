// The user's own folders as the XDG base directory rules name them.
#pragma once

#include <filesystem>

namespace k7::platform {

// $XDG_CONFIG_HOME, else $HOME/.config (the working folder when HOME is unset).
std::filesystem::path UserConfigFolder();
// $XDG_DATA_HOME, else $HOME/.local/share.
std::filesystem::path UserDataFolder();

}  // namespace k7::platform
