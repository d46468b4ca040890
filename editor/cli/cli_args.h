// Command-line arguments of k7duo: positional values, options with a fixed number of values.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace k7::cli {

// A wrong command line; main prints the text and the usage and exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Args {
public:
    // options: each accepted option with the number of values it takes.
    Args(const std::vector<std::string>& args, const std::map<std::string, int>& options);

    const std::vector<std::string>& Positional() const { return positional_; }
    // Exactly n positional values, else a UsageError.
    void ExpectPositional(std::size_t n, const char* what) const;
    bool Has(const std::string& option) const { return values_.count(option) > 0; }
    // The values of an option given once; empty when absent.
    const std::vector<std::string>& Values(const std::string& option) const;

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::vector<std::string>> values_;
};

// A whole decimal number within [min, max]; otherwise a UsageError naming what.
int ParseInt(const std::string& text, int min, int max, const std::string& what);

}  // namespace k7::cli
