// The k7driver commands that run the interface driver: caps, jobattr, event and convert.
#pragma once

#include <iosfwd>

namespace k7::tool {

struct JobOptions;

// Each returns the exit code: 0 done, 1 the driver failed, 2 bad usage.
int CapsCommand(const JobOptions& options, std::ostream& out, std::ostream& err);
int JobAttrCommand(const JobOptions& options, std::ostream& out, std::ostream& err);
int EventCommand(const JobOptions& options, std::ostream& out, std::ostream& err);
int ConvertCommand(const JobOptions& options, std::ostream& out, std::ostream& err);

}  // namespace k7::tool
