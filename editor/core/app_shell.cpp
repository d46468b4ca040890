// Operating-system check and help file path.
#include "editor/core/app_shell.h"

#include "editor/core/strings.h"

namespace k7::editor {

bool OsAllowsStart(const platform::OsVersion& version) {
    // kOther is allowed whatever its version; any other family needs major version 4 or higher.
    return version.family == platform::OsFamily::kOther || version.major > 3;
}

std::filesystem::path HelpFilePath(const std::filesystem::path& executable) {
    std::filesystem::path help = executable;
    // Works on a copy. replace_extension adds .html when the name has no extension.
    return help.replace_extension(".html");
}

std::string HelpMissingMessage(const std::filesystem::path& help_file) {
    std::string text(text::kHelpFileMissing);
    // Puts the path in place of the first "%s" of the message.
    text.replace(text.find("%s"), 2, help_file.string());
    return text;
}

}  // namespace k7::editor
