// Reading one-bit images from PBM files (plain P1 and binary P4), bounded by the file's size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k7::tool {

// Rows of ceil(width / 8) bytes, bit 7 of a row's first byte leftmost, a set bit black.
struct OneBitImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rows;
    std::size_t RowBytes() const { return (static_cast<std::size_t>(width) + 7) / 8; }
};

// Image files larger than this are refused before they are read.
inline constexpr std::uintmax_t kMaxImageFileBytes = 64u << 20;

// nullopt with *error set for anything that is not a complete PBM image.
std::optional<OneBitImage> ParsePbm(std::string_view bytes, std::string* error);

}  // namespace k7::tool
