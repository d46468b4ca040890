// The interface driver's icons and bitmaps: the orientation icons of Page Setting and the
// dithering previews of Graphics, drawn from small tables when they are loaded.
#pragma once

#include "platform/dialog.h"

#include <cstdint>
#include <optional>

namespace k7::ui {

using platform::dialog::Image;

// Icons 111 (portrait) and 112 (landscape): 32 x 32, transparent around the page.
std::optional<Image> RtuLoadIcon(std::int32_t id);
// Bitmaps 125 (None), 126 (Line Art), 127 (Coarse) and 128 (Fine): one sample picture
// dithered each way, black and white, 96 x 64.
std::optional<Image> RtuLoadBitmap(std::int32_t id);

}  // namespace k7::ui
