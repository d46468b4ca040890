// The pages' string table, message filling and number reading.
#include "driver/ui/page_text.h"

#include "platform/utf16.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace k7::ui {
namespace {

struct StringEntry {
    std::int32_t id;
    std::string_view text;
};

constexpr StringEntry kStrings[] = {
    {kCopiesErrorString, "Copies  Parameter Error!! ( min.%d - max.%d )"},
    {kBookletString, "Booklet"},
    {kCustomWidthErrorString, "Custom Paper Size Error!! ( Width : min.%d - max.%d )"},
    {kCustomHeightErrorString, "Custom Paper Size Error!! ( Hight : min.%d - max.%d )"},
    {kLengthErrorString, "Length Parameter Error!! ( min.%d - max.%d )"},
};

constexpr std::string_view kVersionFormat = "%s - %d.%02d";

// printf into a bounded buffer; the formats here are short and fixed.
template <typename... Args>
std::u16string Format(std::string_view format, Args... args) {
    // snprintf returns the full length it would have written, or a negative value on error. The
    // clamp turns this into at most 255 characters, or none.
    char text[256];
    const std::string f(format);
    int n = std::snprintf(text, sizeof text, f.c_str(), args...);
    n = std::clamp(n, 0, static_cast<int>(sizeof text) - 1);
    return platform::Utf8ToUtf16(std::string_view(text, static_cast<std::size_t>(n)));
}

// Besides the space, this accepts tab, line feed, vertical tab, form feed and carriage return.
bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

}  // namespace

std::string_view RtuLoadString(std::int32_t id) {
    const auto* entry =
        std::find_if(std::begin(kStrings), std::end(kStrings), [id](const StringEntry& e) { return e.id == id; });
    // An unknown id gives an empty view, which FillRange then formats as an empty message.
    return entry == std::end(kStrings) ? std::string_view() : entry->text;
}

std::u16string FillRange(std::string_view format, std::int32_t low, std::int32_t high) {
    return Format(format, static_cast<int>(low), static_cast<int>(high));
}

std::u16string VersionLine(std::u16string_view label, std::uint16_t version) {
    // The label is cut to 100 code units so that the line fits the 256-byte buffer in Format.
    const std::string text = platform::Utf16ToUtf8(label.substr(0, 100));
    // Version 0x0301 becomes "3.01", and 0x0A05 becomes "10.05".
    return Format(kVersionFormat, text.c_str(), version >> 8, version & 0xFF);
}

std::u16string_view RtcGetCoreVersion() { return u"Ver5.10.00"; }

std::int32_t RtcStrtolW(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // Accumulation stops at 2^31, so the 64-bit value cannot overflow however many digits follow.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max() + std::int64_t{1};
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(value * 10 + (text[i] - u'0'), kLimit);
    // The magnitude of a negative number is at most 2^31, so "-99999999999" gives exactly the
    // lowest int32 value.
    if (negative) return static_cast<std::int32_t>(-value);
    // Positive values are held at 2^31 - 1. Text with no digits, such as "-", gives 0.
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, kLimit - 1));
}

}  // namespace k7::ui
