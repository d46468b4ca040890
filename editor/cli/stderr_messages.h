// The editor's message interface for the command line: every message on standard error.
#pragma once

#include "editor/core/messages.h"

namespace k7::cli {

// Errors and warnings go to stderr prefixed with "k7duo: "; questions are answered Yes,
// as the command line has no one to ask. Remembers whether an error was shown.
class StderrMessages : public editor::MessageSink {
public:
    editor::MsgAnswer Show(std::string_view text, editor::MsgButtons buttons = editor::MsgButtons::Ok,
                           editor::MsgIcon icon = editor::MsgIcon::None) override;
    void Warn(std::string_view text) override;
    bool ErrorShown() const { return error_shown_; }

private:
    bool error_shown_ = false;
};

}  // namespace k7::cli
