// Writes messages to standard error, one line each (inner line breaks become spaces).
#include "editor/cli/stderr_messages.h"

#include <iostream>
#include <string>

namespace k7::cli {
namespace {

void Print(std::string_view prefix, std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n') c = ' ';
    std::cerr << "k7duo: " << prefix << line << '\n';
}

}  // namespace

editor::MsgAnswer StderrMessages::Show(std::string_view text, editor::MsgButtons buttons, editor::MsgIcon) {
    if (buttons != editor::MsgButtons::Ok) {
        Print("", std::string(text) + " (yes)");
        return editor::MsgAnswer::Yes;
    }
    error_shown_ = true;
    Print("", text);
    return editor::MsgAnswer::Ok;
}

void StderrMessages::Warn(std::string_view text) { Print("warning: ", text); }

}  // namespace k7::cli
