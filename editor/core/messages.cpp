// Message formatting and the recording message sink.
#include "editor/core/messages.h"

namespace k7::editor {

// Only the first "%d" is replaced, so nested calls fill a pattern's placeholders left to right. A
// pattern without "%d" comes back unchanged.
std::string FormatMessage(std::string_view pattern, long long number) {
    std::string out(pattern);
    if (std::size_t at = out.find("%d"); at != std::string::npos) out.replace(at, 2, std::to_string(number));
    return out;
}

// This is the "%1" counterpart of the number form, and it also replaces only the first occurrence.
std::string FormatMessage(std::string_view pattern, std::string_view text) {
    std::string out(pattern);
    if (std::size_t at = out.find("%1"); at != std::string::npos) out.replace(at, 2, text);
    return out;
}

// Every call is recorded as a non-warning entry. An Ok-only box answers Ok without taking from the
// queue, so queued answers go only to questions.
MsgAnswer RecordingMessages::Show(std::string_view text, MsgButtons buttons, MsgIcon icon) {
    entries.push_back({std::string(text), buttons, icon, false});
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (answers.empty()) return MsgAnswer::Yes;
    MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
}

// Records the entry directly instead of through Show, so the entry is marked as a warning and the
// answer queue is left alone.
void RecordingMessages::Warn(std::string_view text) {
    entries.push_back({std::string(text), MsgButtons::Ok, MsgIcon::Exclamation, true});
}

std::vector<std::string> RecordingMessages::Texts() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.text);
    return out;
}

}  // namespace k7::editor
