// The gray of brushes: the driver's 12-byte brush realisation and what a brush's gray and
// colour are when the driver can know them.
#pragma once

#include "driver/render/device_state.h"

#include <cstdint>

namespace k7::render {

// The driver's realisation of a dither-colour brush.
struct BrushRealization {
    std::uint32_t colour;
    std::uint32_t gray;
    std::uint32_t valid;  // 1
};
static_assert(sizeof(BrushRealization) == 12);

// 1 with the gray and colour of a solid brush (its palette colour) or of a brush the driver
// realised (asking for the realisation if there is none yet); 0 for any other brush.
int CfgGetBrushValue(DeviceState& device, ddi::BrushObject* brush, std::uint8_t* gray, std::uint32_t* colour);

}  // namespace k7::render
