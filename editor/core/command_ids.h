// Command identifiers of the editor's menu, tool bars and view, and their prompt texts.
#pragma once

#include <string_view>

namespace k7::editor {

// The menu's New (32792) also carries the Ctrl+N shortcut; the help commands all open the
// help file through Help.
enum class CommandId : int {
    PageCopy = 32771,
    PageDelete = 32772,
    PageInsert = 32773,
    PagePaste = 32774,
    ToggleSendBar = 32775,
    ToggleEditBar = 32776,
    Delete = 32779,
    PageCut = 32781,
    Numbering = 32782,
    Add = 32783,
    PageSetting = 32786,
    DefaultSetting = 32787,
    StartPrint = 32788,
    SaveData = 32789,
    New = 32792,
    Open = 57601,
    Save = 57603,
    SaveAs = 57604,
    Send = 57607,
    Copy = 57634,
    SelectAll = 57642,
    Undo = 57643,
    Redo = 57644,
    Cut = 57635,
    Paste = 57637,
    About = 57664,
    Exit = 57665,
    Help = 57670,
    ToggleDataBar = 59392,
    ToggleStatusBar = 59393,
};

// The status-bar text (before the line break of the prompt) and the tooltip (after it).
struct CommandPrompt {
    std::string_view status;
    std::string_view tooltip;
};
// Empty texts for an identifier without a prompt.
CommandPrompt PromptOf(CommandId id);

}  // namespace k7::editor
