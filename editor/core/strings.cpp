// Texts looked up by identifier, and the print media with their sizes.
#include "editor/core/strings.h"

#include <array>
#include <utility>

namespace k7::editor::text {
namespace {

// Identifiers 158 to 178 follow each other with no gaps, one group per kId constant in strings.h;
// each text's identifier is its group's first identifier plus the value.
constexpr std::array<std::pair<int, std::string_view>, 21> kById{{
    {158, "Hor/Hor char"}, {159, "Vert/Vert char"}, {160, "Vert/Hor char"},
    {161, "2mm Half"}, {162, "2mm Norm"}, {163, "3mm Half"}, {164, "3mm Norm"}, {165, "6mm Half"}, {166, "6mm Norm"},
    {167, "1 Line"}, {168, "2 Lines"},
    {169, "Narrow"}, {170, "Medium"}, {171, "Wide"},
    {172, "Automatic"}, {173, "Specify"},
    {174, "Centered"}, {175, "Left 2mm"}, {176, "Left 3mm"}, {177, "Left 4mm"}, {178, "Left 5mm"},
}};

// Shared by the "Tube" and "Clear tube" entries of kMedia.
constexpr std::string_view kTubeSizes[] = {"2.5mm", "3.0mm", "4.0mm", "5.0mm", "6.0mm", "6.5mm"};
constexpr std::string_view kShrinkSizes[] = {"3.0mm", "3.2mm", "4.8mm", "6.0mm", "6.4mm"};
constexpr std::string_view kLabelSizes[] = {"6mm", "9mm", "12mm"};
// The leading spaces pad the shorter texts to the six characters of "10.0mm".
constexpr std::string_view kTerminalSizes[] = {" 8.0mm", " 8.5mm", " 9.0mm", " 9.5mm", "10.0mm"};

// Indexed by media index 0 to 6; each size_count equals the length of its list, and the two media
// with no list pair 0 with nullptr.
constexpr PrintMedium kMedia[kPrintMediaCount] = {
    {"Tube", 6, kTubeSizes},
    {"Shrink tube", 5, kShrinkSizes},
    {"Label", 3, kLabelSizes},
    {"4mmI.D Strip", 0, nullptr},
    {"Clear tube", 6, kTubeSizes},
    {"Wrap Around", 0, nullptr},
    {"Terminal I.D.", 5, kTerminalSizes},
};

}  // namespace

// Linear search over the 21 pairs; an identifier outside 158 to 178 returns an empty view.
std::string_view ById(int id) {
    for (const auto& [key, value] : kById)
        if (key == id) return value;
    return {};
}

// No bounds check: index must lie from 0 to kPrintMediaCount - 1.
const PrintMedium& PrintMediumAt(int index) { return kMedia[index]; }

}  // namespace k7::editor::text
