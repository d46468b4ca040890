// ParseHexText with unsigned arithmetic, so long texts wrap instead of overflowing.
#include "editor/core/hex_text.h"

#include "platform/codepage.h"

#include <string>

namespace k7::editor {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::int32_t ParseHexText(std::string_view text, const platform::CodePage& cp) {
    // Upper-casing first lets a..f count as digits; trimming then removes white space only at the
    // ends, so inner blanks still take a position.
    std::string upper = cp.ToUpper(text);
    std::string_view s = upper;
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    std::uint32_t sum = 0, weight = 1;
    // Walking from the back gives the last byte weight 1: "1F" is 15 + 1*16 = 31, and "1G" is 0 +
    // 16 = 16.
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        char c = *it;
        if (c >= '0' && c <= '9') sum += static_cast<std::uint32_t>(c - '0') * weight;
        else if (c >= 'A' && c <= 'F') sum += static_cast<std::uint32_t>(c - 'A' + 10) * weight;
        weight *= 16;
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace k7::editor
