// The queue's choices as they reach the raster filter: the PPD's option code sets these
// cupsInteger fields of every page header, which the rasterizers copy into the raster.
#pragma once

#include <cstddef>
#include <cstdint>

namespace k7::cups {

// Indices into the header's cupsInteger array; 0 in a field means the page does not say.
inline constexpr std::size_t kPaperSizeCode = 0;   // paper code of the chosen paper size; 0 for a custom size
inline constexpr std::size_t kMediumCode = 1;      // paper code of the chosen medium; 0: the paper size's
inline constexpr std::size_t kDitheringChoice = 2;  // dithering row + 1 (1 None to 4 Line Art)
inline constexpr std::size_t kMirrorChoice = 3;     // BytePosMode + 1 (1 off, 2 mirror image printing)

}  // namespace k7::cups
