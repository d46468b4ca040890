// The system's multibyte code page: lead/trail-pair test, character walk and conversion.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace k7::platform {

// One of the code pages 932, 936, 949, 950 (double-byte) or 1252 (single-byte).
// Texts of the editor are bytes in this code page; the views convert at the edge.
class CodePage {
public:
    // Throws std::invalid_argument for a number that is not one of the five.
    explicit CodePage(int number);

    // The code page chosen by K7_CODEPAGE, else by the locale (LC_ALL, LC_CTYPE, LANG):
    // ja -> 932, zh_CN/zh_SG -> 936, ko -> 949, zh_TW/zh_HK -> 950, else 1252.
    // Read once per process.
    static const CodePage& Current();
    // The choice rule on explicit values, for tests and tools.
    static int Choose(const char* override_value, const char* locale_name);

    int Number() const { return number_; }

    // True when lead (>= 0x80) followed by trail is one double-byte character.
    bool IsPair(unsigned char lead, unsigned char trail) const;

    // True when the text ends in a lead byte whose trail is missing: a reader of this code
    // page would take whatever follows the text as the trail.
    bool EndsInLoneLead(std::string_view text) const;

    // Bytes taken by the character starting at pos (1 or 2); 0 at or past the end.
    std::size_t CharLength(std::string_view text, std::size_t pos) const;
    // Number of characters; a double-byte character counts once.
    std::size_t CountChars(std::string_view text) const;
    // Byte index where the last character starts (0 for an empty text).
    std::size_t LastCharStart(std::string_view text) const;
    // The longest prefix of at most max_bytes bytes that ends on a character boundary.
    std::size_t PrefixWithin(std::string_view text, std::size_t max_bytes) const;
    // Upper-cases single-byte a-z only; double-byte characters are kept whole.
    std::string ToUpper(std::string_view text) const;

    // UTF-8 to code page bytes; nullopt when a character has no code in this page.
    std::optional<std::string> FromUtf8(std::string_view utf8) const;
    // Code page bytes to UTF-8; a byte sequence with no mapping becomes U+FFFD.
    std::string ToUtf8(std::string_view bytes) const;
    // UTF-16LE code units to code page bytes; unmappable characters become '?'.
    std::string FromUtf16(std::u16string_view text) const;

private:
    int number_;
    const struct PairRanges* ranges_;
};

}  // namespace k7::platform
