// Turning the rows of a raster page into the one-bit image of the driver's printable area:
// where the raster lies on the page, the turn into a landscape surface, and gray levels
// reduced to dots by the driver's dither cells.
#pragma once

#include "driver/cups/raster_reader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace k7::cups {

// The device's page as its description reports it, in its own orientation: the printable
// area (width x height dots), where it starts on the page, and the page's size in dots.
struct DevicePage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t offset_x = 0;
    std::int32_t offset_y = 0;
    std::int32_t page_width = 0;
    std::int32_t page_height = 0;
    bool landscape = false;
    std::int32_t dpi = 300;
};

// Which dots a gray level prints: for each level 0 (black) to 255 (white), 16 rows of a
// 32-dot cell, bit x of a row set where dot x of the row is printed. The cell repeats
// over the printable area from its top-left corner.
using InkCells = std::array<std::array<std::uint32_t, 16>, 256>;

// Levels below the middle print everywhere, the rest nowhere.
InkCells ThresholdCells();

class PageComposer {
public:
    // Starts a page: the image is cleared to white. The raster lies on the page where its
    // header's imaging box says (the whole page when the box is empty); in a landscape
    // surface the raster's portrait page stands turned so that its left edge is the
    // surface's bottom, as the driver turns the surface back to the head.
    void Begin(const RasterPage& raster, const DevicePage& device, const InkCells& cells);
    // Adds the raster's next row (bytes_per_line bytes).
    void AddRow(std::span<const std::uint8_t> row);

    // The image: height rows of RowBytes() bytes, bit 7 of a row's first byte leftmost,
    // a set bit a printed dot.
    std::span<const std::uint8_t> Image() const { return image_; }
    std::size_t RowBytes() const { return row_bytes_; }

private:
    // 255 for white up to 0 for black, whatever the colour space.
    std::uint8_t Level(std::span<const std::uint8_t> row, std::int64_t column) const;
    void Ink(std::int32_t x, std::int32_t y, std::uint8_t level);
    void InkedRow(std::span<const std::uint8_t> row);
    // Read several times for every row: always inlined.
    [[gnu::always_inline]] std::uint64_t InkWord(std::span<const std::uint8_t> row, std::int64_t at) const;
    std::uint64_t InkWordAtEnd(std::span<const std::uint8_t> row, std::size_t q) const;
    void InkRowInto(std::span<const std::uint8_t> row, std::uint8_t* out) const;
    bool InkAt(std::int64_t column) const;
    void DitherRow(std::span<const std::uint8_t> row, std::int64_t shift, std::size_t cell_row, std::uint8_t* out);
    void DitherGrayRow(std::span<const std::uint8_t> row, std::size_t cell_row, std::uint8_t* out);

    RasterPage raster_;
    DevicePage device_;
    const InkCells* cells_ = nullptr;
    std::int64_t left_ = 0;  // page dots left of the raster's first column
    std::int64_t top_ = 0;   // page rows above the raster's first row
    std::int64_t row_ = 0;   // raster rows added so far
    std::size_t row_bytes_ = 0;
    std::vector<std::uint8_t> image_;
    bool bilevel_ = false;          // a one-bit page copied bit for bit
    std::uint8_t flip_ = 0;         // turns the raster's bits into set-is-black
    std::uint64_t flip64_ = 0;      // the same for eight bytes
    std::uint8_t raster_tail_mask_ = 0xFF;  // the dots of a raster row's last byte
    std::uint8_t image_tail_mask_ = 0xFF;   // the dots of an image row's last byte
    // The current row of a one-bit landscape page, set bits black, white past the width.
    std::vector<std::uint8_t> ink_;
    std::vector<std::uint8_t> gray_row_;
    std::int64_t gray_shift_ = 0;
    std::size_t gray_from_ = 0, gray_to_ = 0;
    // The cells as image bytes: by cell row, quarter of the row (dots 0-7, 8-15, ...) and
    // level, bit 7 the quarter's first dot; made from dot_cells_.
    std::array<std::array<std::array<std::uint8_t, 256>, 4>, 16> dot_bytes_{};
    InkCells dot_cells_{};
    bool dot_bytes_ready_ = false;
    // The same by an eight-bit value instead of its gray level, for rows of this sense.
    std::array<std::array<std::array<std::uint8_t, 256>, 4>, 16> value_bytes_{};
    std::optional<bool> value_black_is_set_;
};

}  // namespace k7::cups
