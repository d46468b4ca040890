// Runs the k7driver tool end to end, as a host program or script would.
#pragma once

#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace k7::test {

struct ToolResult {
    int code = -1;
    std::string out;
    std::string err;
};

class K7DriverRunner : public ::testing::Test {
protected:
    // Runs the tool with shell-quoted arguments, its printer data in a fresh folder.
    ToolResult Run(const std::string& args) {
        std::string command = "K7_PRINTER_DATA='" + (temp_ / "printers").string() + "' '" K7DRIVER "' " + args +
                              " >'" + (temp_ / "out").string() + "' 2>'" + (temp_ / "err").string() + "'";
        int status = std::system(command.c_str());
        ToolResult r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(temp_ / "out");
        r.err = ReadFile(temp_ / "err");
        return r;
    }
    // A test data file as a shell-quoted argument.
    std::string Data(const char* name) { return "'" + DataPath(name).string() + "'"; }

    TempDir temp_;
};

}  // namespace k7::test
