// The system callback: state folder, spool folder, listeners, saved state, driver.
#include "driver/app/app_system.h"

#include "driver/app/k7duo_driver.h"
#include "driver/app/png_filter.h"
#include "platform/spooler_cups.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <system_error>

namespace k7::app {
namespace {

// Pairs each text accepted by the log-level option with its PAPPL level.
struct LogLevel {
    const char* name;
    pappl_loglevel_t level;
};
constexpr LogLevel kLogLevels[] = {{"error", PAPPL_LOGLEVEL_ERROR},
                                   {"warn", PAPPL_LOGLEVEL_WARN},
                                   {"info", PAPPL_LOGLEVEL_INFO},
                                   {"debug", PAPPL_LOGLEVEL_DEBUG}};

// Documents sent without a format (a CUPS queue's raw jobs): the printer's command stream
// starts with a record, the escape byte and an upper-case letter.
const char* DetectFormat(const unsigned char* header, size_t size, void*) {
    constexpr unsigned char kEscape = 0x1B;
    // The size check comes before reading header[1]; nullptr leaves the format undetected.
    if (size >= 2 && header[0] == kEscape && header[1] >= 'A' && header[1] <= 'Z') return platform::kPrinterCommandFormat;
    return nullptr;
}

// The state file's path, kept for the save callback for the program's life.
std::string g_state_file;

// Reads g_state_file, which CreateSystem sets before it registers this callback.
bool SaveState(pappl_system_t* system, void*) { return papplSystemSaveState(system, g_state_file.c_str()); }

}  // namespace

std::filesystem::path StateFolder(int num_options, cups_option_t* options) {
    // The order of precedence: the option, then root's system folder, then XDG_STATE_HOME, then
    // HOME.
    if (const char* folder = cupsGetOption("state-folder", num_options, options); folder && *folder) return folder;
    if (::getuid() == 0) return std::filesystem::path("/var/lib") / kAppName;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) return std::filesystem::path(state) / kAppName;
    const char* home = std::getenv("HOME");
    // Without HOME, the folder is /tmp/.local/state/k7duo-printer-app.
    return std::filesystem::path(home ? home : "/tmp") / ".local/state" / kAppName;
}

pappl_system_t* CreateSystem(int num_options, cups_option_t* options, void*) {
    const std::filesystem::path state = StateFolder(num_options, options);
    std::error_code error;
    // Makes the state folder and its spool folder in one call; the error_code form reports failure
    // instead of throwing.
    std::filesystem::create_directories(state / "spool", error);
    if (error) {
        std::cerr << kAppName << ": cannot make the state folder " << state << ": " << error.message() << "\n";
        return nullptr;
    }
    // Each printer keeps the driver's settings in its own folder of this store.
    if (!std::getenv("K7_PRINTER_DATA")) ::setenv("K7_PRINTER_DATA", (state / "printers").c_str(), 1);

    int port = kDefaultPort;
    if (const char* value = cupsGetOption("server-port", num_options, options)) {
        char* end = nullptr;
        // The whole text has to be digits: "80x" leaves end on 'x' and is rejected, and an empty
        // value parses to 0 and fails the range check.
        long n = std::strtol(value, &end, 10);
        if (*end || n < 1 || n > 65535) {
            std::cerr << kAppName << ": bad server-port \"" << value << "\"\n";
            return nullptr;
        }
        port = static_cast<int>(n);
    }
    pappl_loglevel_t level = PAPPL_LOGLEVEL_WARN;
    if (const char* value = cupsGetOption("log-level", num_options, options)) {
        bool known = false;
        // There is no break, so the last matching entry would win; the names differ, so at most
        // one matches.
        for (const LogLevel& l : kLogLevels) {
            if (!std::strcmp(value, l.name)) {
                level = l.level;
                known = true;
            }
        }
        if (!known) {
            std::cerr << kAppName << ": bad log-level \"" << value << "\" (error, warn, info or debug)\n";
            return nullptr;
        }
    }
    const char* log_file = cupsGetOption("log-file", num_options, options);
    const char* listen = cupsGetOption("listen", num_options, options);
    // Only the exact text "network" opens every address; no listen option means localhost.
    const bool network = listen && !std::strcmp(listen, "network");
    if (listen && !network && std::strcmp(listen, "localhost") != 0) {
        std::cerr << kAppName << ": bad listen \"" << listen << "\" (localhost or network)\n";
        return nullptr;
    }

    const auto soptions = static_cast<pappl_soptions_t>(PAPPL_SOPTIONS_MULTI_QUEUE | PAPPL_SOPTIONS_WEB_INTERFACE |
                                                        PAPPL_SOPTIONS_WEB_LOG | PAPPL_SOPTIONS_NO_TLS);
    // The spool lives in the state folder; "-" as the log file sends the log to standard error.
    pappl_system_t* system = papplSystemCreate(soptions, "K-7Duo Printer Application", port, "_print,_universal",
                                               (state / "spool").c_str(), log_file ? log_file : "-", level, nullptr, false);
    if (!system) return nullptr;
    // Found on the network only when asked to serve it.
    if (!papplSystemAddListeners(system, network ? nullptr : "localhost")) {
        std::cerr << kAppName << ": cannot listen on port " << port << "\n";
        // The system is deleted here because the failure returns nullptr and nothing else would
        // own it.
        papplSystemDelete(system);
        return nullptr;
    }
    int count = 0;
    pappl_pr_driver_t* drivers = Drivers(&count);
    papplSystemSetPrinterDrivers(system, count, drivers, AutoAdd, PrinterCreated, DriverCallback, nullptr);
    papplSystemAddStringsData(system, "/en.strings", "en", ReadableStrings());
    // PAPPL's own PNG reader carries on after a libpng error and never ends on a damaged file.
    papplSystemAddMIMEFilter(system, "image/png", platform::kPrinterCommandFormat, PrintPng, nullptr);
    papplSystemSetMIMECallback(system, DetectFormat, nullptr);
    papplSystemSetEventCallback(system, PrinterEvent, nullptr);
    papplSystemSetFooterHTML(system, "K-7Duo cable-marking printer");
    // Set before the state is loaded and before SaveState is registered, since that callback reads
    // it.
    g_state_file = (state / (std::string(kAppName) + ".state")).string();
    // Loaded after the drivers are set, because restoring saved printers goes through the driver
    // callback.
    papplSystemLoadState(system, g_state_file.c_str());
    papplSystemSetSaveCallback(system, SaveState, nullptr);
    return system;
}

}  // namespace k7::app
