// Text-to-number rule used by numbering: hexadecimal digits weighted from the last byte.
#pragma once

#include <cstdint>
#include <string_view>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

// Upper-cases the text (double-byte characters kept whole), trims white space (space, TAB,
// LF, VT, FF, CR), and sums the bytes from the last to the first with weights 1, 16, 256...:
// "0".."9" and "A".."F" add their value times the weight, any other byte adds nothing but
// takes its position. The sum wraps around in 32 bits; an empty text gives 0.
std::int32_t ParseHexText(std::string_view text, const platform::CodePage& cp);

}  // namespace k7::editor
