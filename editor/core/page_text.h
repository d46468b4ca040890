// Pages as plain text rows for other programs, and text rows from them as pages.
#pragma once

#include "editor/core/document.h"
#include "editor/core/messages.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace k7::editor {

// One UTF-8 line per page: FirstLine, a TAB, SecondLine, a TAB, RepeatPrint, LF.
std::string PagesAsText(std::span<const std::unique_ptr<CPageObj>> pages, const platform::CodePage& cp);

// Rows of UTF-8 text (tab- or comma-separated, as a spreadsheet copies them) as pages of
// doc's default format, by the rules of a CSV import; nullopt after a refusal message.
std::optional<std::vector<std::unique_ptr<CPageObj>>> PagesFromText(const CKestrelProPCDoc& doc,
                                                                     std::string_view utf8, MessageSink& messages);

}  // namespace k7::editor
