// Bounded connections to the CUPS scheduler.
#include "platform/cups_connection.h"

#include <cups/cups.h>

namespace k7::platform {
namespace {

// Gives up a wait at once, when its time is over.
int StopWaiting(http_t*, void*) { return 0; }

}  // namespace

http_t* ConnectBounded(const char* host, int port) {
    http_t* http = httpConnect2(host, port, nullptr, AF_UNSPEC, cupsEncryption(), 1, kSchedulerWaitSeconds * 1000,
                                nullptr);
    if (http) httpSetTimeout(http, kSchedulerWaitSeconds, StopWaiting, nullptr);
    return http;
}

http_t* ConnectToScheduler() { return ConnectBounded(cupsServer(), ippPort()); }

std::string SchedulerText() {
    std::string server = cupsServer();
    return server.starts_with("/") ? "socket " + server : server + ":" + std::to_string(ippPort());
}

}  // namespace k7::platform
