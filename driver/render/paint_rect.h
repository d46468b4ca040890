// The driver's fast fill: gray patterns written straight into the one-bit page bitmap.
#pragma once

#include "driver/render/device_state.h"

#include <cstdint>

namespace k7::render {

// A rectangle whose right column and bottom row belong to it.
struct InclusiveRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Fills the rectangle, clipped on all four sides to the current band, with the pattern of
// the gray (system memory slot 8); pattern row y mod 16, its first byte in even byte columns
// and its second in odd ones. An empty rectangle changes nothing.
void CfgPaintRect(DeviceState& device, InclusiveRect rect, std::uint8_t gray);

// Fills the parts of the clip region (its bounds, or its rectangles in batches) that lie
// inside `within` with the gray.
void PaintClipRegion(DeviceState& device, const ddi::ClipObject& clip, const ddi::Rect& within, std::uint8_t gray);

}  // namespace k7::render
