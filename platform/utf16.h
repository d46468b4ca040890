// Conversion between UTF-8 (file system, command lines) and UTF-16 (driver strings).
#pragma once

#include <string>
#include <string_view>

namespace k7::platform {

// Ill-formed UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace k7::platform
