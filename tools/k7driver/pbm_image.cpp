// PBM parsing: header fields, then ASCII digits (P1) or packed rows (P4).
#include "tools/k7driver/pbm_image.h"

#include "tools/k7driver/netpbm_reader.h"

namespace k7::tool {

// Accepts P1 and P4 only; the reader starts after those two bytes. Width and height must be
// positive. Plain images take one '0' or '1' per pixel, and binary images copy packed rows after a
// single white-space byte.
std::optional<OneBitImage> ParsePbm(std::string_view bytes, std::string* error) {
    if (bytes.size() < 2 || bytes[0] != 'P') {
        *error = "not a PBM image";
        return std::nullopt;
    }
    if (bytes[1] != '1' && bytes[1] != '4') {
        *error = "not a PBM image";
        return std::nullopt;
    }
    const bool plain = bytes[1] == '1';
    NetpbmReader reader(bytes);
    auto width = reader.Number();
    auto height = reader.Number();
    if (!width || !height || *width <= 0 || *height <= 0) {
        *error = "the PBM header has no valid width and height";
        return std::nullopt;
    }
    OneBitImage image;
    image.width = *width;
    image.height = *height;
    const std::size_t row_bytes = image.RowBytes();
    const std::uint64_t pixels = static_cast<std::uint64_t>(*width) * static_cast<std::uint64_t>(*height);
    if (plain) {
        // Every pixel takes at least one byte of the file.
        if (pixels > reader.Rest().size()) {
            *error = "the PBM image is shorter than its size says";
            return std::nullopt;
        }
        // The rows start at zero, so the padding bits past the width at each row's end stay clear.
        image.rows.assign(row_bytes * static_cast<std::size_t>(*height), 0);
        for (std::uint64_t i = 0; i < pixels; ++i) {
            reader.SkipSpace();
            std::string_view rest = reader.Rest();
            if (rest.empty() || (rest[0] != '0' && rest[0] != '1')) {
                *error = "the PBM image is shorter than its size says";
                return std::nullopt;
            }
            if (rest[0] == '1') {
                std::size_t x = static_cast<std::size_t>(i % static_cast<std::uint64_t>(*width));
                std::size_t y = static_cast<std::size_t>(i / static_cast<std::uint64_t>(*width));
                // With width 10 and i = 13, x is 3 and y is 1. The row is 2 bytes wide, so the bit
                // set is 0x10 in byte 2.
                image.rows[y * row_bytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
            // Only one digit is taken per pixel, so "0110" with no spaces reads as four pixels.
            reader.Advance(1);
        }
        return image;
    }
    // Only one white-space byte ends the header; any bytes after it are pixel data, even if they
    // are white space.
    if (!reader.TakeOneSpace()) {
        *error = "the PBM header has no valid width and height";
        return std::nullopt;
    }
    // Bytes beyond height full rows are ignored.
    const std::uint64_t need = static_cast<std::uint64_t>(row_bytes) * static_cast<std::uint64_t>(*height);
    if (need > reader.Rest().size()) {
        *error = "the PBM image is shorter than its size says";
        return std::nullopt;
    }
    std::string_view data = reader.Rest().substr(0, static_cast<std::size_t>(need));
    image.rows.assign(data.begin(), data.end());
    return image;
}

}  // namespace k7::tool
