// The messages a CUPS filter gives the scheduler: one line each on standard error, with the
// prefix that tells the scheduler what it is, written out at once.
#pragma once

#include <ostream>
#include <string>

namespace k7::cups {

class FilterLog {
public:
    explicit FilterLog(std::ostream& out) : out_(out) {}

    void Info(const std::string& text) { Line("INFO: " + text); }
    void Warning(const std::string& text) { Line("WARNING: " + text); }
    void Error(const std::string& text) { Line("ERROR: " + text); }
    // A page went to the printer with this many copies.
    void Page(int page, int copies) { Line("PAGE: " + std::to_string(page) + " " + std::to_string(copies)); }
    // Job or printer attributes as name=value pairs.
    void Attr(const std::string& text) { Line("ATTR: " + text); }

private:
    // One write a line: standard error is unbuffered, and each insertion would be a write.
    void Line(std::string line) {
        line += '\n';
        out_ << line << std::flush;
    }
    std::ostream& out_;
};

}  // namespace k7::cups
