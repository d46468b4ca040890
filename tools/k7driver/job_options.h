// The k7driver tool's options: a job's choices and what the commands take besides.
#pragma once

#include "driver/common/job_choices.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace k7::tool {

struct JobOptions {
    std::u16string printer = u"K-7Duo";
    drv::JobChoices choices;  // --media, --length, --portrait/--landscape, --copies, --mirror, --dither, --set
    std::optional<std::string> output;
    std::vector<std::string> draw_scripts;  // --draw, in order
    bool hex = false;
    bool store = false;  // convert: keep the answer as the printer's default device mode
    std::vector<std::string> arguments;  // what is not an option
};

// Parses arguments after the command word. nullopt with *error for an unknown option, a
// missing or malformed value, or a --set of something that is not a private field.
std::optional<JobOptions> ParseJobOptions(const std::vector<std::string>& args, std::string* error);

}  // namespace k7::tool
