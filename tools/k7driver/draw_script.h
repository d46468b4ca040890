// Drawing scripts of the k7driver tool: a page of rectangles, lines, paths, text, gradients
// and images drawn through the driver's hooks, one command a line.
#pragma once

#include "driver/ddi/host/host.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k7::tool {

class DrawScript {
public:
    // nullopt with *error ("FILE:LINE: problem") when the script, or an image or font it names
    // (relative to the script's folder), cannot be read, or a line is not a command.
    static std::optional<DrawScript> Load(const std::filesystem::path& file, std::string* error);
    static std::optional<DrawScript> Parse(std::string_view text, const std::filesystem::path& folder,
                                           const std::string& name, std::string* error);

    // Draws the commands in order; false at the first one the driver refuses, with *problem
    // naming its line.
    bool Draw(ddi::PageCanvas& canvas, std::string* problem) const;

private:
    struct Command {
        std::size_t line;
        std::function<bool(ddi::PageCanvas&)> draw;
    };
    std::string name_;
    std::vector<Command> commands_;
};

// Scripts larger than this are refused before they are read.
inline constexpr std::uintmax_t kMaxScriptFileBytes = 1u << 20;

}  // namespace k7::tool
