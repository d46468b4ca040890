// Raster rows placed into the printable area, portrait or turned for a landscape surface.
#include "driver/cups/page_composer.h"

#include <algorithm>
#include <cmath>

namespace k7::cups {
namespace {

// A header may claim any size or box; dots are held far beyond any page but within a range
// where the positions computed from them cannot overflow.
std::int64_t Dots(double points, std::int32_t dpi) {
    constexpr double kFar = 1e12;
    return std::llround(std::clamp(points * dpi / 72.0, -kFar, kFar));
}

bool Solid(const std::array<std::uint32_t, 16>& cell, std::uint32_t rows) {
    return std::all_of(cell.begin(), cell.end(), [rows](std::uint32_t r) { return r == rows; });
}

}  // namespace

InkCells ThresholdCells() {
    InkCells cells{};
    for (std::size_t level = 0; level < 128; ++level) cells[level].fill(0xFFFFFFFFu);
    return cells;
}

void PageComposer::Begin(const RasterPage& raster, const DevicePage& device, const InkCells& cells) {
    raster_ = raster;
    device_ = device;
    cells_ = &cells;
    row_ = 0;
    const bool boxed = raster.imaging_box[2] > raster.imaging_box[0] && raster.imaging_box[3] > raster.imaging_box[1];
    left_ = boxed ? Dots(raster.imaging_box[0], device.dpi) : 0;
    top_ = boxed && raster.page_size[1] > 0 ? Dots(raster.page_size[1] - raster.imaging_box[3], device.dpi) : 0;
    row_bytes_ = (static_cast<std::size_t>(std::max(device.width, 0)) + 7) / 8;
    image_.assign(row_bytes_ * static_cast<std::size_t>(std::max(device.height, 0)), 0);
    // One-bit pages whose black prints every dot and whose white prints none are copied
    // bit for bit.
    bilevel_ = raster.bits_per_pixel == 1 && Solid(cells[0], 0xFFFFFFFFu) && Solid(cells[255], 0);
    const bool black_is_set = raster.colour == RasterColour::kBlack;
    ink_.assign(raster.width, 0);
    flip_ = black_is_set ? 0x00 : 0xFF;
}

std::uint8_t PageComposer::Level(std::span<const std::uint8_t> row, std::int64_t column) const {
    if (column < 0 || column >= static_cast<std::int64_t>(raster_.width)) return 255;
    const bool black_is_set = raster_.colour == RasterColour::kBlack;
    if (raster_.bits_per_pixel == 1) {
        const bool set = (row[static_cast<std::size_t>(column >> 3)] >> (7 - (column & 7))) & 1;
        return set == black_is_set ? 0 : 255;
    }
    const std::uint8_t v = row[static_cast<std::size_t>(column)];
    return black_is_set ? static_cast<std::uint8_t>(255 - v) : v;
}

void PageComposer::Ink(std::int32_t x, std::int32_t y, std::uint8_t level) {
    if (((*cells_)[level][static_cast<std::size_t>(y & 15)] >> (x & 31)) & 1)
        image_[static_cast<std::size_t>(y) * row_bytes_ + static_cast<std::size_t>(x >> 3)] |=
            static_cast<std::uint8_t>(0x80 >> (x & 7));
}

// Black dots of a one-bit row as set bits, columns past the width white.
void PageComposer::InkedRow(std::span<const std::uint8_t> row) {
    const std::size_t bytes = raster_.bytes_per_line;
    for (std::size_t i = 0; i < bytes; ++i) ink_[i] = static_cast<std::uint8_t>(row[i] ^ flip_);
    if (const unsigned tail = raster_.width % 8) ink_[bytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - tail));
}

bool PageComposer::InkAt(std::int64_t column) const {
    return column >= 0 && column < static_cast<std::int64_t>(raster_.width) &&
           ((ink_[static_cast<std::size_t>(column >> 3)] >> (7 - (column & 7))) & 1);
}

void PageComposer::AddRow(std::span<const std::uint8_t> row) {
    const std::int64_t page_row = top_ + row_++;
    if (bilevel_) InkedRow(row);
    if (!device_.landscape) {
        const std::int64_t y = page_row - device_.offset_y;
        if (y < 0 || y >= device_.height) return;
        const std::int64_t shift = device_.offset_x - left_;
        std::uint8_t* out = image_.data() + static_cast<std::size_t>(y) * row_bytes_;
        if (bilevel_) {
            // Eight dots at a time where the source holds all eight, one at a time elsewhere.
            for (std::int32_t x = 0; x < device_.width; x += 8) {
                const std::int64_t from = x + shift;
                const std::int64_t byte = from >> 3;
                const int bit = static_cast<int>(from & 7);
                std::uint8_t v = 0;
                if (from >= 0 && byte + 1 < static_cast<std::int64_t>(raster_.bytes_per_line)) {
                    const auto b = static_cast<std::size_t>(byte);
                    v = static_cast<std::uint8_t>(ink_[b] << bit | (bit ? ink_[b + 1] >> (8 - bit) : 0));
                } else {
                    for (int k = 0; k < 8; ++k)
                        if (InkAt(from + k)) v = static_cast<std::uint8_t>(v | 0x80 >> k);
                }
                out[x >> 3] = v;
            }
            if (const int tail = device_.width % 8) out[row_bytes_ - 1] &= static_cast<std::uint8_t>(0xFF << (8 - tail));
            return;
        }
        for (std::int32_t x = 0; x < device_.width; ++x) Ink(x, static_cast<std::int32_t>(y), Level(row, x + shift));
        return;
    }
    // The portrait page's row is a column of the landscape surface, its left end at the
    // surface's bottom.
    const std::int64_t x = page_row - device_.offset_x;
    if (x < 0 || x >= device_.width) return;
    const std::int64_t right = device_.page_height - 1 - device_.offset_y - left_;
    if (bilevel_) {
        const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
        std::uint8_t* out = image_.data() + static_cast<std::size_t>(x >> 3);
        for (std::int32_t y = 0; y < device_.height; ++y, out += row_bytes_)
            if (InkAt(right - y)) *out |= bit;
        return;
    }
    for (std::int32_t y = 0; y < device_.height; ++y) Ink(static_cast<std::int32_t>(x), y, Level(row, right - y));
}

}  // namespace k7::cups
