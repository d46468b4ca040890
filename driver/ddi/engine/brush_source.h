// The pattern operand of a drawing call: a solid value or the brush's pattern laid from the
// brush origin, as target pixel values.
#pragma once

#include "driver/ddi/objects.h"

#include <cstdint>

namespace k7::ddi {

class BrushSource {
public:
    // False when the brush has neither a solid colour nor a usable pattern.
    static bool Usable(const BrushObject* brush) {
        if (!brush) return false;
        if (brush->solid_colour != kNotSolid) return true;
        const auto cells = static_cast<std::int64_t>(brush->pattern_size.cx) * brush->pattern_size.cy;
        return brush->pattern_size.cx > 0 && brush->pattern_size.cy > 0 &&
               static_cast<std::int64_t>(brush->pattern.size()) >= cells;
    }

    // The brush must be usable; origin nullptr is 0, 0.
    BrushSource(const BrushObject& brush, const Point* origin) : brush_(brush), origin_(origin ? *origin : Point{}) {}

    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        if (brush_.solid_colour != kNotSolid) return brush_.solid_colour;
        const std::int64_t w = brush_.pattern_size.cx;
        const std::int64_t h = brush_.pattern_size.cy;
        const std::int64_t px = ((static_cast<std::int64_t>(x) - origin_.x) % w + w) % w;
        const std::int64_t py = ((static_cast<std::int64_t>(y) - origin_.y) % h + h) % h;
        return brush_.pattern[static_cast<std::size_t>(py * w + px)];
    }

private:
    const BrushObject& brush_;
    Point origin_;
};

}  // namespace k7::ddi
