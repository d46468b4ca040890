// k7driver ppd: the queue's PPD from the interface driver's device capabilities.
#pragma once

#include <iosfwd>

namespace k7::tool {

struct JobOptions;

// Writes the PPD of options.printer to out (or to --output). 0 done, 1 the driver gave no
// answer, 2 bad usage.
int PpdCommand(const JobOptions& options, std::ostream& out, std::ostream& err);

}  // namespace k7::tool
