// Prompt lookup: the string table's prompt split at its line break.
#include "editor/core/command_ids.h"

#include "editor/core/strings.h"

namespace k7::editor {

CommandPrompt PromptOf(CommandId id) {
    for (const text::CommandText& entry : text::kCommandPrompts) {
        if (entry.id != static_cast<int>(id)) continue;
        std::string_view prompt = entry.prompt;
        std::size_t br = prompt.find('\n');
        if (br == std::string_view::npos) return {prompt, {}};
        return {prompt.substr(0, br), prompt.substr(br + 1)};
    }
    return {};
}

}  // namespace k7::editor
