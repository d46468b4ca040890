// Version query: Linux reports itself as the NT family 6.1 unless K7_OS_VERSION says otherwise.
#include "platform/osversion.h"

#include <charconv>
#include <cstdlib>

namespace k7::platform {
namespace {

// Succeeds only when from_chars consumes the whole non-empty field and the value fits in 32 bits,
// so "7a", "" and "4294967296" all fail.
bool ParseNumber(std::string_view text, std::uint32_t* value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Only spaces separate words; a tab stays inside a word. After the call, text starts at the space
// that ended the word, or is empty: "  6.1 nt" returns "6.1" and leaves " nt".
std::string_view NextWord(std::string_view& text) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    std::size_t end = text.find(' ', start);
    std::string_view word = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    return word;
}

}  // namespace

std::optional<OsVersion> ParseOsVersion(std::string_view text) {
    OsVersion version;
    std::string_view numbers = NextWord(text);
    // The build slot starts at the default build, so "6.1" keeps 7601 while "5.2.3790" replaces
    // it.
    std::uint32_t parts[3] = {0, 0, version.build};
    int count = 0;
    while (!numbers.empty()) {
        // A fourth dotted field, as in "6.1.7601.2", is rejected.
        if (count == 3) return std::nullopt;
        std::size_t dot = numbers.find('.');
        if (!ParseNumber(numbers.substr(0, dot), &parts[count++])) return std::nullopt;
        numbers = dot == std::string_view::npos ? std::string_view{} : numbers.substr(dot + 1);
        // A trailing dot ("6.1.") is rejected here; an empty middle field ("6..1") fails in
        // ParseNumber.
        if (dot != std::string_view::npos && numbers.empty()) return std::nullopt;
    }
    // Major and minor are both required, so empty or blank text (count 0) gives nullopt.
    if (count < 2) return std::nullopt;
    version.major = parts[0];
    version.minor = parts[1];
    version.build = parts[2];
    // Words may repeat and the last one of a kind wins: "6.1 server workstation" ends as a
    // workstation. One unknown word rejects the whole text.
    for (std::string_view word = NextWord(text); !word.empty(); word = NextWord(text)) {
        if (word == "nt") version.family = OsFamily::kNt;
        else if (word == "other") version.family = OsFamily::kOther;
        else if (word == "workstation") version.product = OsProduct::kWorkstation;
        else if (word == "server") version.product = OsProduct::kServer;
        else return std::nullopt;
    }
    return version;
}

std::optional<OsVersion> TryQueryOsVersion() {
    if (const char* text = std::getenv("K7_OS_VERSION")) return ParseOsVersion(text);
    return OsVersion{};
}

OsVersion QueryOsVersion() { return TryQueryOsVersion().value_or(OsVersion{}); }

}  // namespace k7::platform
