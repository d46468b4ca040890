// The k7duo subcommands; each returns the process exit code (0 success, 1 failure).
#pragma once

#include <string>
#include <vector>

namespace k7::cli {

int SendCommand(const std::vector<std::string>& args);
int PrintCommand(const std::vector<std::string>& args);
int StoreCommand(const std::vector<std::string>& args);
int ConvertCommand(const std::vector<std::string>& args);
int ListCommand(const std::vector<std::string>& args);
int DecodeCommand(const std::vector<std::string>& args);
int NumberCommand(const std::vector<std::string>& args);
int StatsCommand(const std::vector<std::string>& args);
int PreviewCommand(const std::vector<std::string>& args);

}  // namespace k7::cli
