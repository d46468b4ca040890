// What the sheet routines share with the calls that run them.
#pragma once

#include "driver/ui/property_headers.h"

#include <cstdint>

namespace k7::ui {

// Sheet frames: the common-UI library's standard icon, the device sheet's title.
inline constexpr std::uint32_t kSheetIcon = 64062;
inline constexpr std::uint32_t kDeviceSheetTitle = 64717;

// A document's settings asked for without a sheet: sets the header's output size to 344 and,
// with the update or copy bit and an output, converts into it. 344 when there is nothing to
// do, 1 done, 0 when the conversion failed. Nothing is stored in the printer's data.
std::int32_t DocumentHeaderWithoutSheet(DocumentPropertyHeader& header);

}  // namespace k7::ui
