// The printer's own job options as IPP attributes; their dithering keywords and the names
// the web pages show are the driver's dithering names.
#pragma once

#include "driver/common/dithering_names.h"

namespace k7::app {

inline constexpr const char* kDitheringOption = "k7-dithering";
inline constexpr const char* kMirrorOption = "k7-mirror-print";

}  // namespace k7::app
