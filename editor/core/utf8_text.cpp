// UTF-8 well-formedness and code page coverage.
#include "editor/core/utf8_text.h"

#include "platform/codepage.h"

namespace k7::editor {

std::size_t FirstInvalidUtf8(std::string_view s) {
    // True only for an index inside the text whose byte has the 10xxxxxx continuation pattern; an
    // index past the end fails, so a truncated sequence is reported.
    auto cont = [&](std::size_t i) { return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        std::size_t len;
        // E0 and F0 raise the floor to reject overlong forms (E0 80 80 fails, since 80 < A0); ED
        // caps at 9F to exclude surrogates, and F4 caps at 8F to stop at U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
        if (b < 0x80) len = 1;
        else if (b >= 0xC2 && b <= 0xDF) len = 2;
        else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            // Stray continuation bytes 80..BF, the overlong leads C0 and C1, and F5..FF.
            return i;
        }
        if (len > 1) {
            if (i + 1 >= s.size()) return i;
            unsigned char second = static_cast<unsigned char>(s[i + 1]);
            if (second < lo || second > hi) return i;
            for (std::size_t k = 2; k < len; ++k)
                if (!cont(i + k)) return i;
        }
        i += len;
    }
    return std::string_view::npos;
}

std::string_view FirstUnmappable(std::string_view utf8, const platform::CodePage& cp) {
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // substr clips at the end, and stepping by ch.size() ends the loop there even when a lead
        // byte promises more bytes than remain.
        std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::string_view ch = utf8.substr(i, len);
        if (!cp.FromUtf8(ch)) return ch;
        i += ch.size();
    }
    return {};
}

}  // namespace k7::editor
