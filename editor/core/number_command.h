// Numbering one page of a document without the dialog: the command-line form of the
// numbering command, with the dialog's normal form, padding rule, checks and messages.
#pragma once

#include "editor/core/document.h"
#include "editor/core/messages.h"
#include "editor/core/numbering_model.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace k7::editor {

struct NumberRequest {
    std::size_t page = 1;         // counted from 1
    int line = 1;                 // 1 FirstLine, 2 SecondLine (two-line pages only)
    std::size_t at = 0;           // caret in characters from the start of the line
    NumberingMode mode = NumberingMode::Decimal;
    std::string start;            // keys typed into the dialog's edits (code page bytes)
    std::string end;
    NumberingPadding padding = NumberingPadding::None;  // ignored where the dialog disables it
};

// "decimal", "hex", "upper", "lower"; nullopt for anything else.
std::optional<NumberingMode> NumberingModeNamed(std::string_view name);
// "none", "zero", "space"; nullopt for anything else.
std::optional<NumberingPadding> NumberingPaddingNamed(std::string_view name);

struct NumberOutcome {
    std::size_t made = 0;   // pages the run made (the numbered page included); 0 after a refusal
    bool too_long = false;  // START or END has more characters than the dialog's edit takes
};

// Numbers the page as the dialog's OK would, inserting the new pages after it and stopping
// at the document's page limit (with a warning that says how many pages the run made).
// A START or END longer than the dialog's edit takes is refused, naming the limit, rather
// than cut as typing would cut it.
NumberOutcome NumberPage(CKestrelProPCDoc& doc, const NumberRequest& request, MessageSink& messages);

}  // namespace k7::editor
