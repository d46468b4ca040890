// Reading gray images from PGM files (plain P2 and binary P5), bounded by the file's size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k7::tool {

// One byte a pixel, rows of `width` bytes: 0 black to 255 white.
struct GrayImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// nullopt with *error set for anything that is not a complete PGM image. Samples are scaled
// from 0..maxval to 0..255, rounded.
std::optional<GrayImage> ParsePgm(std::string_view bytes, std::string* error);

}  // namespace k7::tool
