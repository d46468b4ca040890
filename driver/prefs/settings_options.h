// The job choices of a settings record as the CUPS options of the queue's PPD, and back:
// medium, piece length, orientation, copies, dithering and mirror image printing.
#pragma once

#include "driver/common/job_choices.h"

#include <string>
#include <string_view>
#include <vector>

namespace k7::prefs {

struct CupsOption {
    std::string name;
    std::string value;
    friend bool operator==(const CupsOption&, const CupsOption&) = default;
};
using CupsOptions = std::vector<CupsOption>;

// Option names: the PPD's own and the standard job attributes.
inline constexpr std::string_view kMediaTypeOption = "MediaType";
inline constexpr std::string_view kPageSizeOption = "PageSize";
inline constexpr std::string_view kDitheringOption = "K7Dithering";
inline constexpr std::string_view kMirrorOption = "K7MirrorPrint";
inline constexpr std::string_view kOrientationOption = "orientation-requested";
inline constexpr std::string_view kCopiesOption = "copies";
inline constexpr std::string_view kOptionNames[] = {kMediaTypeOption,   kPageSizeOption, kDitheringOption,
                                                    kMirrorOption,      kOrientationOption, kCopiesOption};

// The options for a record's private part: the medium by its PPD keyword, a custom page
// size of the medium's width and the piece length in millimetres ("Custom.9x30mm"), the
// orientation (3 portrait, 4 landscape), the copies, the dithering keyword and the mirror.
CupsOptions OptionsFromSettings(const drv::SelfDMode& record);

// The job's choices the options name. Options that do not parse or name nothing of this
// device are left out.
drv::JobChoices ChoicesFromOptions(const CupsOptions& options);

// Writes what the options say into a device mode (the first 344 bytes of `devmode`) as an
// application writes its choices: public fields with their field bits, private fields by
// value. Options that do not parse or name nothing of this device are skipped; the driver's
// merge refuses values out of range.
void ApplyOptions(const CupsOptions& options, drv::SelfDMode& devmode);

}  // namespace k7::prefs
