// The one message interface of the editor: a message box in the GUI, stderr in the CLI,
// a recorder in tests.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace k7::editor {

enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgIcon { None, Exclamation, Question, Information, Stop };
enum class MsgAnswer { Ok, Yes, No, Cancel };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // text is UTF-8; file names from the code page are converted by the caller.
    virtual MsgAnswer Show(std::string_view text, MsgButtons buttons = MsgButtons::Ok,
                           MsgIcon icon = MsgIcon::None) = 0;
    // A warning that does not stop the operation (the CLI still exits 0).
    virtual void Warn(std::string_view text) { Show(text, MsgButtons::Ok, MsgIcon::Exclamation); }
};

// Fills "%d" (first occurrence) with a number; "%1" with a text.
std::string FormatMessage(std::string_view pattern, long long number);
std::string FormatMessage(std::string_view pattern, std::string_view text);

// Keeps every message; answers questions from a queue (Yes when the queue is empty).
class RecordingMessages : public MessageSink {
public:
    struct Entry {
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
        bool warning;
    };
    MsgAnswer Show(std::string_view text, MsgButtons buttons, MsgIcon icon) override;
    void Warn(std::string_view text) override;

    std::vector<Entry> entries;
    std::deque<MsgAnswer> answers;

    std::vector<std::string> Texts() const;
    void Clear() { entries.clear(); }
};

}  // namespace k7::editor
