// PGM parsing: header fields, then ASCII numbers (P2) or one or two bytes a sample (P5).
#include "tools/k7driver/pgm_image.h"

#include "tools/k7driver/netpbm_reader.h"

#include <cstdint>

namespace k7::tool {

// Reads width, height and the largest gray, which must be 1 to 65535. In binary images a largest
// gray above 255 means two bytes per sample, high byte first. Every sample must be at most the
// largest gray.
std::optional<GrayImage> ParsePgm(std::string_view bytes, std::string* error) {
    if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '2' && bytes[1] != '5')) {
        *error = "not a PGM image";
        return std::nullopt;
    }
    const bool plain = bytes[1] == '2';
    NetpbmReader reader(bytes);
    const auto width = reader.Number();
    const auto height = reader.Number();
    const auto maxval = reader.Number();
    if (!width || !height || *width <= 0 || *height <= 0) {
        *error = "the PGM header has no valid width and height";
        return std::nullopt;
    }
    if (!maxval || *maxval < 1 || *maxval > 65535) {
        *error = "the PGM header has no valid largest gray (1 to 65535)";
        return std::nullopt;
    }
    // The file-size check below runs before the pixels are allocated, so an oversized header claim
    // fails without a large allocation.
    const std::uint64_t pixels = static_cast<std::uint64_t>(*width) * static_cast<std::uint64_t>(*height);
    const std::uint64_t sample_bytes = *maxval > 255 ? 2 : 1;
    // Every sample takes at least one byte of the file; binary samples follow one space.
    if (plain ? pixels > reader.Rest().size()
              : !reader.TakeOneSpace() || pixels * sample_bytes > reader.Rest().size()) {
        *error = "the PGM image is shorter than its size says";
        return std::nullopt;
    }
    GrayImage image;
    image.width = static_cast<std::int32_t>(*width);
    image.height = static_cast<std::int32_t>(*height);
    image.pixels.resize(static_cast<std::size_t>(pixels));
    // For binary images this view starts after the single white-space byte; plain images read
    // their samples through the reader instead.
    const std::string_view data = reader.Rest();
    for (std::uint64_t i = 0; i < pixels; ++i) {
        std::int64_t sample = 0;
        if (plain) {
            // White space and comments may come between plain samples; a number above INT32_MAX
            // fails like a missing one.
            auto v = reader.Number();
            if (!v) {
                *error = "the PGM image is shorter than its size says";
                return std::nullopt;
            }
            sample = *v;
        } else if (sample_bytes == 2) {
            // Sample i of a two-byte image is at bytes 2i and 2i+1, high byte first.
            sample = static_cast<unsigned char>(data[2 * i]) << 8 | static_cast<unsigned char>(data[2 * i + 1]);
        } else {
            sample = static_cast<unsigned char>(data[i]);
        }
        if (sample > *maxval) {
            *error = "a PGM sample is larger than the image's largest gray";
            return std::nullopt;
        }
        // Rounds to the nearest value on 0..255: with largest gray 1000 and sample 500, (127500 +
        // 500) / 1000 gives 128. With largest gray 1, samples map to 0 or 255.
        image.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((sample * 255 + *maxval / 2) / *maxval);
    }
    return image;
}

}  // namespace k7::tool
