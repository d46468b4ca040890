// Images for the driver's pages: PBM (one bit) and PGM (gray) files as engine bitmaps.
#pragma once

#include "driver/ddi/host/host.h"

#include <filesystem>
#include <optional>
#include <string>

namespace k7::tool {

// The image of a PBM or PGM file, by its magic number; nullopt with *error (naming the file)
// when the file cannot be read, is larger than 64 MiB, or is not a complete image.
std::optional<ddi::SourceBitmap> LoadImage(const std::filesystem::path& file, std::string* error);

}  // namespace k7::tool
