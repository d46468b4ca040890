// Loading PBM and PGM files into engine bitmaps.
#include "tools/k7driver/image_file.h"

#include "tools/k7driver/pbm_image.h"
#include "tools/k7driver/pgm_image.h"

#include <fstream>

namespace k7::tool {

// Checks the size against kMaxImageFileBytes before reading anything, reads the whole file into
// one buffer, then picks a parser from the first two bytes.
std::optional<ddi::SourceBitmap> LoadImage(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        *error = "cannot read " + file.string() + ": " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxImageFileBytes) {
        *error = file.string() + " is larger than 64 MiB";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    // The buffer is sized from the earlier file_size result, so a file that shrank after that call
    // makes the read below fail.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::string problem;
    auto bitmap = [&]() -> std::optional<ddi::SourceBitmap> {
        // Only "P2" and "P5" go to the PGM parser; every other start, including bytes that are no
        // image at all, goes to ParsePbm, which then sets problem.
        if (bytes.size() >= 2 && bytes[0] == 'P' && (bytes[1] == '2' || bytes[1] == '5')) {
            auto gray = ParsePgm(bytes, &problem);
            if (!gray) return std::nullopt;
            // The row stride passed is the image width, so the gray rows are taken as packed with
            // no padding between them.
            return ddi::SourceBitmap::FromGray({gray->width, gray->height}, gray->pixels,
                                               static_cast<std::size_t>(gray->width));
        }
        auto image = ParsePbm(bytes, &problem);
        if (!image) return std::nullopt;
        return ddi::SourceBitmap::FromOneBit({image->width, image->height}, image->rows, image->RowBytes());
    }();
    // An empty problem means a parser succeeded and the engine's From* call returned nullopt,
    // which this message reports as lack of memory.
    if (!bitmap) *error = file.string() + ": " + (problem.empty() ? "the engine has no memory for the image" : problem);
    return bitmap;
}

}  // namespace k7::tool
