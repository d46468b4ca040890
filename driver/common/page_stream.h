// The page data stream the graphics driver sends for each page: ESC "B", the medium's kind
// and size digits, the copies as two digits, the byte count of the lines as at least five
// digits, then 16-byte lines of 128 dots: 24 blank, the printed lines, 24 blank.
#pragma once

#include <cstddef>
#include <cstdint>

namespace k7::drv::page_stream {

inline constexpr std::uint8_t kEscape = 0x1B;
inline constexpr std::uint8_t kCommand = 'B';
inline constexpr std::size_t kCopiesDigits = 2;
inline constexpr std::size_t kCountDigits = 5;  // at least; more when the count needs them
inline constexpr std::size_t kHeaderSize = 2 + 1 + 1 + kCopiesDigits + kCountDigits;
inline constexpr std::size_t kLineBytes = 16;
inline constexpr std::size_t kHeadDots = 128;
inline constexpr std::size_t kBlankLines = 24;  // before and after the printed lines

}  // namespace k7::drv::page_stream
