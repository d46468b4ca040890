// The names of the driver's ditherings in every front end: the queue's option, the printer
// application's attribute and the text people see.
#pragma once

#include <optional>
#include <string_view>

namespace k7::drv {

struct DitheringName {
    std::string_view cups;  // K7Dithering choice of the PPD and lpoptions
    std::string_view ipp;   // k7-dithering keyword of the printer application
    std::string_view text;
};

// In the driver's row order: GraphicsDither 0 (None) to 3 (Line Art).
inline constexpr DitheringName kDitheringNames[] = {
    {"None", "none", "None"}, {"Coarse", "coarse", "Coarse"}, {"Fine", "fine", "Fine"}, {"LineArt", "line-art", "Line Art"}};

// The row whose name `member` of DitheringName is `name`; nullopt for none.
inline std::optional<int> DitheringRow(std::string_view DitheringName::*member, std::string_view name) {
    for (int row = 0; row < static_cast<int>(std::size(kDitheringNames)); ++row) {
        if (kDitheringNames[row].*member == name) return row;
    }
    return std::nullopt;
}

}  // namespace k7::drv
