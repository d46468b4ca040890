// The printer application's system: where it keeps its state, where it listens, its driver.
#pragma once

#include <pappl/pappl.h>

#include <filesystem>
#include <string>

namespace k7::app {

inline constexpr const char* kAppName = "k7duo-printer-app";
inline constexpr int kDefaultPort = 8631;

// The state folder: the "state-folder" option, else /var/lib/k7duo-printer-app for root,
// else $XDG_STATE_HOME/k7duo-printer-app (default ~/.local/state/k7duo-printer-app).
std::filesystem::path StateFolder(int num_options, cups_option_t* options);

// papplMainloop's system callback. Options (-o NAME=VALUE): state-folder, server-port
// (default 8631), listen ("network": every address; default: localhost only), log-level
// (error, warn, info, debug; default warn), log-file (default: "-", standard error).
pappl_system_t* CreateSystem(int num_options, cups_option_t* options, void* data);

}  // namespace k7::app
