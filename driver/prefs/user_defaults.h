// The user's default options for a CUPS queue (the lpoptions a print dialog starts from):
// reading them with the server's defaults underneath, and storing the driver's choices.
#pragma once

#include "driver/prefs/settings_options.h"

#include <optional>
#include <string>

namespace k7::prefs {

// The queue's options named in kOptionNames, the user's over the server's; nullopt when
// CUPS does not know the queue.
std::optional<CupsOptions> ReadUserDefaults(const std::string& queue);

// Stores the options as the user's defaults for the queue, keeping its other options and
// the other queues' ones. False when CUPS does not know the queue or the file cannot be
// written; *error then says which.
bool WriteUserDefaults(const std::string& queue, const CupsOptions& options, std::string* error);

}  // namespace k7::prefs
