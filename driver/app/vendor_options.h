// The printer's own job options as IPP attributes: their keywords, the choices the raster
// filter takes for them, and the names the web pages show.
#pragma once

#include <optional>
#include <string_view>

namespace k7::app {

inline constexpr const char* kDitheringOption = "k7-dithering";
inline constexpr const char* kMirrorOption = "k7-mirror-print";

struct DitheringChoice {
    std::string_view keyword;
    std::string_view text;
};

// In the driver's dithering row order.
inline constexpr DitheringChoice kDitheringChoices[] = {
    {"none", "None"}, {"coarse", "Coarse"}, {"fine", "Fine"}, {"line-art", "Line Art"}};

// The dithering row of a keyword, nullopt for an unknown one.
inline std::optional<int> DitheringRow(std::string_view keyword) {
    for (int row = 0; row < 4; ++row) {
        if (kDitheringChoices[row].keyword == keyword) return row;
    }
    return std::nullopt;
}

}  // namespace k7::app
