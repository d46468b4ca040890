// Texts of the property pages and dialogs: the string table, filling its messages, and
// reading a number from an edit as the pages do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace k7::ui {

inline constexpr std::int32_t kCopiesErrorString = 321;
inline constexpr std::int32_t kBookletString = 328;
inline constexpr std::int32_t kCustomWidthErrorString = 338;
inline constexpr std::int32_t kCustomHeightErrorString = 339;
inline constexpr std::int32_t kLengthErrorString = 340;

// The text of a string resource (printf-style for the messages); empty for an unknown id.
std::string_view RtuLoadString(std::int32_t id);

// A message with its two %d filled.
std::u16string FillRange(std::string_view format, std::int32_t low, std::int32_t high);

// The About dialog's version line, "%s - %d.%02d": the label, then the driver version's
// high and low byte ("Version - 3.01").
std::u16string VersionLine(std::u16string_view label, std::uint16_t version);
// The library core version shown with Shift and Control held.
std::u16string_view RtcGetCoreVersion();

// Reads a number as the pages read edits: leading white space, one optional sign, then
// decimal digits up to the first other character; no digits give 0. Values beyond the
// 32-bit range are held at its ends.
std::int32_t RtcStrtolW(std::u16string_view text);

}  // namespace k7::ui
