// The k7driver tool's commands: render, geometry, devmode and data.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace k7::tool {

// Runs `k7driver ARGS...` (args without the program name); the answer goes to out, messages
// to err. Returns the exit code: 0 done, 1 failed, 2 bad usage.
int RunK7Driver(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Says what is wrong with the command line, then the tool's usage, on err; returns 2.
int Usage(std::ostream& err, const std::string& problem);

}  // namespace k7::tool
