// The k7driver tool's job options and the device mode an application would build from them.
#pragma once

#include "driver/common/selfdmode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace k7::platform {
class Printer;
}

namespace k7::tool {

struct JobOptions {
    std::u16string printer = u"K-7Duo";
    std::optional<std::int16_t> media;
    std::optional<std::int16_t> length;
    std::optional<std::int16_t> orientation;
    std::optional<std::int16_t> copies;
    bool mirror = false;
    std::optional<std::int32_t> dither;
    std::vector<std::pair<const drv::FieldInfo*, std::int32_t>> private_fields;  // --set, in order
    std::optional<std::string> output;
    std::vector<std::string> draw_scripts;  // --draw, in order
    bool hex = false;
    bool store = false;  // convert: keep the answer as the printer's default device mode
    std::vector<std::string> arguments;  // what is not an option
};

// Parses arguments after the command word. nullopt with *error for an unknown option, a
// missing or malformed value, or a --set of something that is not a private field.
std::optional<JobOptions> ParseJobOptions(const std::vector<std::string>& args, std::string* error);

// The driver's default device mode (344 bytes) changed by the options: public fields with
// their field bits, private fields by name. Values are not checked here; the driver's
// merge refuses what it does not take.
std::array<std::uint8_t, drv::kDevModeSize> BuildDevMode(const JobOptions& options, platform::Printer& printer);

}  // namespace k7::tool
