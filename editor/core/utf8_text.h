// Checks on UTF-8 text met at the edges: files, the clipboard and the views.
#pragma once

#include <cstddef>
#include <string_view>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

// Offset of the first byte that does not start a well-formed UTF-8 sequence (overlong forms,
// surrogates and values past U+10FFFF included); npos when there is none.
std::size_t FirstInvalidUtf8(std::string_view bytes);
inline bool IsValidUtf8(std::string_view bytes) { return FirstInvalidUtf8(bytes) == std::string_view::npos; }

// The first character of a UTF-8 text that the code page has no code for; empty when none.
std::string_view FirstUnmappable(std::string_view utf8, const platform::CodePage& cp);

}  // namespace k7::editor
