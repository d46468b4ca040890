// A job's choices (medium, piece length, orientation, copies, dithering, mirror and private
// fields by name) in one model that every front end parses into, and the one rule that
// writes them into a device mode.
#pragma once

#include "driver/common/selfdmode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace k7::platform {
class Printer;
}

namespace k7::drv {

struct JobChoices {
    std::optional<std::int32_t> paper_code;   // the medium's paper code
    std::optional<std::int32_t> length;       // piece length, 0.1 mm
    std::optional<std::int32_t> orientation;  // kPortrait or kLandscape
    std::optional<std::int32_t> copies;
    std::optional<std::int32_t> dither_row;   // GraphicsDither and BitmapDither: 0 None to 3 Line Art
    std::optional<std::int32_t> mirror;       // BytePosMode: 1 mirror image printing
    std::vector<std::pair<Field, std::int32_t>> private_fields;  // by value, in order, after the rest

    friend bool operator==(const JobChoices&, const JobChoices&) = default;
};

// Writes the choices into the device mode (the first 344 bytes of `devmode`) as an
// application writes its choices: public fields with their field bits (a piece length
// travels with the paper size), private fields by value. Values are not checked here; the
// driver's merge refuses what it does not take.
void ApplyJobChoices(const JobChoices& choices, SelfDMode& devmode);

// The printer's default device mode with the choices written into it.
std::array<std::uint8_t, kDevModeSize> DevModeForChoices(const JobChoices& choices, platform::Printer& printer);

}  // namespace k7::drv
