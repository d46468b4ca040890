// Connections to the CUPS scheduler whose waits are bounded: a scheduler that accepts and
// stays silent must not hang a program.
#pragma once

#include <cups/http.h>

#include <string>

namespace k7::platform {

// How long any step waits for the scheduler: connecting, and each answer or write.
inline constexpr int kSchedulerWaitSeconds = 10;

// A connection to HOST:PORT (or a domain socket's path) whose every wait ends after
// kSchedulerWaitSeconds; nullptr when none can be made in that time. Close it with httpClose.
http_t* ConnectBounded(const char* host, int port);

// The same to the scheduler the client configuration names (CUPS_SERVER, client.conf).
http_t* ConnectToScheduler();

// "HOST:PORT" or "socket PATH" of that scheduler, for messages.
std::string SchedulerText();

}  // namespace k7::platform
