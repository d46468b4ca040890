// lpoptions through libcups.
#include "driver/prefs/user_defaults.h"

#include "platform/cups_connection.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstring>

namespace k7::prefs {

// The library's default connection waits a minute at a time; ours ends every wait in time.
std::optional<CupsOptions> ReadUserDefaults(const std::string& queue) {
    // The connection is closed as soon as the destination has been fetched; the options are then
    // read from the returned dest, which is freed at the end.
    http_t* http = platform::ConnectToScheduler();
    if (!http) return std::nullopt;
    cups_dest_t* dest = cupsGetNamedDest(http, queue.c_str(), nullptr);
    httpClose(http);
    if (!dest) return std::nullopt;
    CupsOptions options;
    // Options are copied in kOptionNames order, and names the destination lacks are skipped.
    for (std::string_view name : kOptionNames) {
        const std::string key(name);
        if (const char* value = cupsGetOption(key.c_str(), dest->num_options, dest->options))
            options.push_back({key, value});
    }
    cupsFreeDests(1, dest);
    return options;
}

// All destinations are fetched and the whole list is written back, which keeps the other queues'
// options. cupsAddOption replaces an existing option of the same name.
bool WriteUserDefaults(const std::string& queue, const CupsOptions& options, std::string* error) {
    http_t* http = platform::ConnectToScheduler();
    if (!http) {
        if (error) *error = "no CUPS scheduler answers at " + platform::SchedulerText();
        return false;
    }
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http, &dests);
    cups_dest_t* dest = cupsGetDest(queue.c_str(), nullptr, count, dests);
    bool stored = false;
    if (!dest) {
        if (error) *error = "CUPS has no queue \"" + queue + "\"";
    } else {
        for (const CupsOption& option : options) {
            dest->num_options =
                cupsAddOption(option.name.c_str(), option.value.c_str(), dest->num_options, &dest->options);
        }
        // errno is cleared first so that a leftover value from an earlier call is not reported as
        // the cause.
        errno = 0;
        stored = cupsSetDests2(http, count, dests) == 0;
        // A file that cannot be written leaves only errno to tell why.
        if (!stored && error) *error = errno != 0 ? std::strerror(errno) : cupsLastErrorString();
    }
    // The list is freed on every path, including when the queue is not found.
    cupsFreeDests(count, dests);
    httpClose(http);
    return stored;
}

}  // namespace k7::prefs
