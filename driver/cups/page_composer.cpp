// Raster rows placed into the printable area, portrait or turned for a landscape surface.
#include "driver/cups/page_composer.h"

#include "driver/ddi/byte_order.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    ink_.assign(raster.bytes_per_line, 0);
    // A portrait eight-bit row goes into a row of the image's width with white margins:
    // gray_row_[i] is raster column i + gray_shift_, columns [gray_from_, gray_to_) of it
    // from the raster.
    if (raster.bits_per_pixel == 8 && !device.landscape) {
        gray_shift_ = device.offset_x - left_;
        const auto span = static_cast<std::int64_t>(row_bytes_ * 8);
        gray_row_.assign(static_cast<std::size_t>(span), black_is_set ? 0x00 : 0xFF);
        const std::int64_t from = std::clamp<std::int64_t>(-gray_shift_, 0, span);
        const std::int64_t to = std::clamp<std::int64_t>(static_cast<std::int64_t>(raster.width) - gray_shift_, from, span);
        gray_from_ = static_cast<std::size_t>(from);
        gray_to_ = static_cast<std::size_t>(to);
    }
    flip_ = black_is_set ? 0x00 : 0xFF;
    flip64_ = 0x0101010101010101u * flip_;
    raster_tail_mask_ = static_cast<std::uint8_t>(0xFF << ((8 - raster.width % 8) % 8));
    image_tail_mask_ = static_cast<std::uint8_t>(0xFF << ((8 - static_cast<std::uint32_t>(std::max(device.width, 0)) % 8) % 8));
    // The cells rarely change within a job; their bytes are made again only when they do.
    const bool made = !bilevel_ && (!dot_bytes_ready_ || cells != dot_cells_);
    if (made) {
        dot_cells_ = cells;
        dot_bytes_ready_ = true;
        for (std::size_t row = 0; row < 16; ++row) {
            for (std::size_t quarter = 0; quarter < 4; ++quarter) {
                for (std::size_t level = 0; level < 256; ++level) {
                    const std::uint32_t dots = cells[level][row] >> (8 * quarter);
                    std::uint8_t byte = 0;
                    for (int k = 0; k < 8; ++k) byte = static_cast<std::uint8_t>(byte | ((dots >> k) & 1) << (7 - k));
                    dot_bytes_[row][quarter][level] = byte;
                }
            }
        }
    }
    // An eight-bit row's values go straight to dot bytes: the dot bytes of their gray levels.
    if (raster.bits_per_pixel == 8 && (made || value_black_is_set_ != black_is_set)) {
        value_black_is_set_ = black_is_set;
        for (std::size_t row = 0; row < 16; ++row)
            for (std::size_t quarter = 0; quarter < 4; ++quarter)
                for (std::size_t v = 0; v < 256; ++v)
                    value_bytes_[row][quarter][v] = dot_bytes_[row][quarter][black_is_set ? 255 - v : v];
    }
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
    std::uint8_t* ink = ink_.data();
    std::size_t i = 0;
    const std::uint64_t flip = 0x0101010101010101u * flip_;
    auto flip_word = [&](std::size_t at) {
        std::uint64_t w;
        std::memcpy(&w, row.data() + at, 8);
        w ^= flip;
        std::memcpy(ink + at, &w, 8);
    };
    for (; i + 8 <= bytes; i += 8) flip_word(i);
    // The last bytes as a word overlapping the one before (the row is another buffer).
    if (i < bytes && bytes >= 8) flip_word(bytes - 8);
    else for (; i < bytes; ++i) ink[i] = static_cast<std::uint8_t>(row[i] ^ flip_);
    if (bytes > 0) ink[bytes - 1] &= raster_tail_mask_;
}

bool PageComposer::InkAt(std::int64_t column) const {
    return column >= 0 && column < static_cast<std::int64_t>(raster_.width) &&
           ((ink_[static_cast<std::size_t>(column >> 3)] >> (7 - (column & 7))) & 1);
}

// Ink dots [at, at + 64) of a one-bit row, the first one highest: the row's bits turned
// set-is-black, white outside the row. Read straight from the row, a word at a time.
inline std::uint64_t PageComposer::InkWord(std::span<const std::uint8_t> row, std::int64_t at) const {
    const auto width = static_cast<std::int64_t>(raster_.width);
    if (at <= -64 || at >= width) return 0;
    // Dots left of the row are white: the word from the row's first dot, moved right.
    const std::int64_t from = std::max<std::int64_t>(at, 0);
    const auto q = static_cast<std::size_t>(from >> 3);
    const int bit = static_cast<int>(from & 7);
    std::uint64_t w;
    if (q + 9 <= raster_.bytes_per_line) {
        // A bit offset of 0 takes nothing from the ninth byte.
        w = (ddi::LoadU64BigEndian(row.data() + q) ^ flip64_) << bit | (row[q + 8] ^ flip_) >> (8 - bit);
    } else {
        w = InkWordAtEnd(row, q) << bit;
    }
    // Dots past the width are white.
    if (from + 64 > width) w &= ~std::uint64_t{0} << (from + 64 - width);
    return w >> (from - at);
}

// The ink bytes from byte q (which lies in the row) of a row that ends within eight bytes,
// white after the row.
std::uint64_t PageComposer::InkWordAtEnd(std::span<const std::uint8_t> row, std::size_t q) const {
    const std::size_t size = raster_.bytes_per_line;
    if (size >= 8) {
        const std::size_t last = size - 8;
        return (ddi::LoadU64BigEndian(row.data() + last) ^ flip64_) << (8 * (q - last));
    }
    std::uint64_t all = 0;
    for (std::size_t i = q; i < size; ++i)
        all |= std::uint64_t{static_cast<std::uint8_t>(row[i] ^ flip_)} << (56 - 8 * (i - q));
    return all;
}

// A portrait one-bit row into an image row, eight image bytes at a time.
void PageComposer::InkRowInto(std::span<const std::uint8_t> row, std::uint8_t* out) const {
    const std::size_t n = row_bytes_;
    const std::int64_t shift = device_.offset_x - left_;
    auto word = [&](std::size_t k) { return InkWord(row, shift + 8 * static_cast<std::int64_t>(k)); };
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) ddi::StoreU64BigEndian(out + k, word(k));
    if (k < n && n >= 8) {
        // The last bytes as a word overlapping the one before, which it writes again alike.
        ddi::StoreU64BigEndian(out + n - 8, word(n - 8));
    } else if (k < n) {
        const std::uint64_t w = word(0);
        for (; k < n; ++k) out[k] = static_cast<std::uint8_t>(w >> (56 - 8 * k));
    }
    out[n - 1] &= image_tail_mask_;
}

// One pass over a portrait one-bit row: eight dots at a time, each dot's bit from the cell
// row's byte of its gray level (white outside the raster).
void PageComposer::DitherRow(std::span<const std::uint8_t> row, std::int64_t shift, std::size_t cell_row,
                             std::uint8_t* out) {
    const auto width = static_cast<std::int64_t>(device_.width);
    for (std::int64_t x = 0; x < width; x += 8) {
        const std::uint8_t* bytes = dot_bytes_[cell_row][static_cast<std::size_t>((x & 31) >> 3)].data();
        const std::int64_t n = std::min<std::int64_t>(8, width - x);
        std::uint32_t v = 0;
        for (std::int64_t k = 0; k < n; ++k) v |= bytes[Level(row, x + shift + k)] & (0x80u >> k);
        out[x >> 3] = static_cast<std::uint8_t>(v);
    }
}

// The same for an eight-bit row, from the row laid into the white margins of gray_row_ so
// that every eight dots are read alike.
void PageComposer::DitherGrayRow(std::span<const std::uint8_t> row, std::size_t cell_row, std::uint8_t* out) {
    if (gray_to_ > gray_from_)
        std::memcpy(gray_row_.data() + gray_from_, row.data() + gray_from_ + gray_shift_, gray_to_ - gray_from_);
    const std::size_t width = row_bytes_ * 8;
    for (std::size_t x = 0; x < width; x += 8) {
        const std::uint8_t* bytes = value_bytes_[cell_row][(x & 31) >> 3].data();
        const std::uint8_t* from = gray_row_.data() + x;
        out[x >> 3] = static_cast<std::uint8_t>(
            (bytes[from[0]] & 0x80u) | (bytes[from[1]] & 0x40u) | (bytes[from[2]] & 0x20u) | (bytes[from[3]] & 0x10u) |
            (bytes[from[4]] & 0x08u) | (bytes[from[5]] & 0x04u) | (bytes[from[6]] & 0x02u) | (bytes[from[7]] & 0x01u));
    }
    out[row_bytes_ - 1] &= image_tail_mask_;
}

void PageComposer::AddRow(std::span<const std::uint8_t> row) {
    const std::int64_t page_row = top_ + row_++;
    if (!device_.landscape) {
        const std::int64_t y = page_row - device_.offset_y;
        if (y < 0 || y >= device_.height || row_bytes_ == 0) return;
        std::uint8_t* out = image_.data() + static_cast<std::size_t>(y) * row_bytes_;
        if (bilevel_) {
            InkRowInto(row, out);
            return;
        }
        const auto cell_row = static_cast<std::size_t>(y & 15);
        if (raster_.bits_per_pixel == 8) DitherGrayRow(row, cell_row, out);
        else DitherRow(row, device_.offset_x - left_, cell_row, out);
        return;
    }
    if (bilevel_) InkedRow(row);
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
