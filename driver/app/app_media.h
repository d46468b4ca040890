// The driver's media table as IPP media: one size per medium width (pieces of the driver's
// default length, plus the range of custom lengths), one media type per medium, and the way
// back from a job's size and type to the medium's paper code.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace k7::app {

struct AppMedium {
    int paper_code;        // the driver's paper code
    std::string type;      // IPP media-type keyword, e.g. "label-9mm"
    std::string label;     // the medium's name, e.g. "Label 9mm"
    int width;             // hundredths of a millimetre across the medium
};

// Every medium of the table, in table order.
const std::vector<AppMedium>& Media();

// Piece lengths in hundredths of a millimetre.
inline constexpr int kMinLength = 800;
inline constexpr int kMaxLength = 15000;
inline constexpr int kDefaultLength = 3000;

// "custom_9x30mm_9x30mm": the PWG name of a size, as clients and PAPPL build it.
std::string SizeName(int width, int length);
// The media-supported values: each width at the default length, then the custom range.
std::vector<std::string> SupportedSizes();

// The medium of a job's size and type: the medium of that type when its width matches,
// else the preferred medium (the printer's loaded one) when its width matches, else the
// first medium of that width; nullopt when no medium has that width.
std::optional<AppMedium> MediumFor(int width, const std::string& type, int preferred_code);
std::optional<AppMedium> MediumByCode(int paper_code);

}  // namespace k7::app
