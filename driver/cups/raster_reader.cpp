// CUPS raster stream reader: sync word, page headers of versions 1 to 3 in either byte order,
// plain and compressed rows, with every count checked against the data that is really there.
#include "driver/cups/raster_reader.h"

#include <cups/raster.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace k7::cups {
namespace {

static_assert(sizeof(cups_page_header2_t) == 1796, "the page header is 1796 bytes on the wire");

// Version 1 headers end after cupsRowStep; later versions carry the whole record.
constexpr std::size_t kHeaderV1 = offsetof(cups_page_header2_t, cupsNumColors);
constexpr std::size_t kHeaderV2 = sizeof(cups_page_header2_t);
// The 32-bit words of a header, from AdvanceDistance to the last cupsReal.
constexpr std::size_t kWordsAt = offsetof(cups_page_header2_t, AdvanceDistance);
constexpr std::size_t kWordsEnd = offsetof(cups_page_header2_t, cupsString);

struct SyncWord {
    char text[5];
    bool big_endian;
    bool compressed;
    std::size_t header_size;
};

// The sync word as it appears in the file: written by a big-endian host it reads "RaS.",
// by a little-endian host reversed.
constexpr SyncWord kSyncWords[] = {
    {"RaSt", true, false, kHeaderV1},  {"tSaR", false, false, kHeaderV1}, {"RaS2", true, true, kHeaderV2},
    {"2SaR", false, true, kHeaderV2},  {"RaS3", true, false, kHeaderV2},  {"3SaR", false, false, kHeaderV2},
};

constexpr std::uint32_t kSupportedColours[] = {static_cast<std::uint32_t>(RasterColour::kWhite),
                                               static_cast<std::uint32_t>(RasterColour::kBlack),
                                               static_cast<std::uint32_t>(RasterColour::kSWhite)};

void SwapWords(std::uint8_t* bytes, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i + 4 <= to; i += 4) {
        std::swap(bytes[i], bytes[i + 3]);
        std::swap(bytes[i + 1], bytes[i + 2]);
    }
}

// A point size from a header: negative, infinite or not-a-number values count as absent.
double Points(float value) { return std::isfinite(value) && value > 0 ? value : 0; }

std::string Text(const char (&field)[64]) { return std::string(field, strnlen(field, sizeof field)); }

}  // namespace

bool RasterReader::Fail(std::string message) {
    error_ = std::move(message);
    return false;
}

bool RasterReader::Fill(std::uint8_t* to, std::size_t n, std::size_t* done) {
    *done = 0;
    while (*done < n) {
        if (buffer_at_ == buffer_end_) {
            std::size_t got = 0;
            std::string problem;
            if (!source_.Read(buffer_.data(), buffer_.size(), &got, &problem)) return Fail(problem);
            if (got == 0) return true;
            buffer_at_ = 0;
            buffer_end_ = got;
        }
        std::size_t take = std::min(n - *done, buffer_end_ - buffer_at_);
        std::memcpy(to + *done, buffer_.data() + buffer_at_, take);
        buffer_at_ += take;
        *done += take;
    }
    return true;
}

bool RasterReader::FillAll(std::uint8_t* to, std::size_t n) {
    // Most reads lie whole in the buffer.
    if (buffer_end_ - buffer_at_ >= n) {
        std::memcpy(to, buffer_.data() + buffer_at_, n);
        buffer_at_ += n;
        return true;
    }
    std::size_t done = 0;
    if (!Fill(to, n, &done)) return false;
    return done == n || Fail(RowPlace() + "the data ends inside the row");
}

// Made only for a message: rows are read far more often than they fail.
std::string RasterReader::RowPlace() const {
    return "page " + std::to_string(page_number_) + ", row " + std::to_string(page_.height - rows_left_ + 1) + ": ";
}

bool RasterReader::ReadSync(bool* empty) {
    char sync[4];
    std::size_t done = 0;
    if (!Fill(reinterpret_cast<std::uint8_t*>(sync), sizeof sync, &done)) return false;
    // An empty stream has no pages.
    *empty = done == 0;
    if (*empty) return false;
    if (done < sizeof sync) return Fail("the data ends inside the raster stream's sync word");
    for (const SyncWord& word : kSyncWords) {
        if (std::memcmp(sync, word.text, 4) == 0) {
            big_endian_ = word.big_endian;
            compressed_ = word.compressed;
            header_size_ = word.header_size;
            synced_ = true;
            return true;
        }
    }
    return Fail("not a CUPS raster stream (unknown sync word)");
}

bool RasterReader::NextPage(RasterPage* page) {
    error_.clear();
    bool empty = false;
    if (!synced_ && !ReadSync(&empty)) return false;
    // Rows the caller left unread belong to the previous page.
    for (std::span<const std::uint8_t> skipped; rows_left_ > 0;) {
        if (!NextRow(&skipped)) return false;
    }

    cups_page_header2_t h;
    std::memset(&h, 0, sizeof h);
    auto* bytes = reinterpret_cast<std::uint8_t*>(&h);
    std::size_t done = 0;
    if (!Fill(bytes, header_size_, &done)) return false;
    // The stream may end between pages, nowhere else.
    if (done == 0) return false;
    if (done < header_size_)
        return Fail("page " + std::to_string(page_number_ + 1) + ": the data ends inside the page header");
    if (big_endian_ != (std::endian::native == std::endian::big))
        SwapWords(bytes, kWordsAt, std::min(header_size_, kWordsEnd));
    ++page_number_;
    const std::string at = "page " + std::to_string(page_number_) + ": ";

    RasterPage p;
    p.width = h.cupsWidth;
    p.height = h.cupsHeight;
    p.bits_per_pixel = h.cupsBitsPerPixel;
    p.bytes_per_line = h.cupsBytesPerLine;
    p.resolution[0] = h.HWResolution[0];
    p.resolution[1] = h.HWResolution[1];
    if (h.cupsBitsPerPixel != 1 && h.cupsBitsPerPixel != 8)
        return Fail(at + std::to_string(h.cupsBitsPerPixel) + " bits per pixel; only 1 and 8 can be printed");
    if (h.cupsBitsPerColor != h.cupsBitsPerPixel)
        return Fail(at + std::to_string(h.cupsBitsPerColor) + " bits per colour in " +
                    std::to_string(h.cupsBitsPerPixel) + " bits per pixel; only one colour can be printed");
    // The header's enumeration field may hold any number in a hostile stream; it is read
    // as the 32-bit word it is, never as a value of the enumeration.
    std::uint32_t colour_space = 0;
    static_assert(sizeof h.cupsColorSpace == sizeof colour_space);
    std::memcpy(&colour_space, &h.cupsColorSpace, sizeof colour_space);
    if (std::find(std::begin(kSupportedColours), std::end(kSupportedColours), colour_space) ==
        std::end(kSupportedColours))
        return Fail(at + "colour space " + std::to_string(colour_space) + " is neither black nor gray");
    p.colour = static_cast<RasterColour>(colour_space);
    if (h.cupsWidth == 0 || h.cupsHeight == 0 || h.cupsWidth > kMaxRasterPixels || h.cupsHeight > kMaxRasterPixels)
        return Fail(at + "a page of " + std::to_string(h.cupsWidth) + " x " + std::to_string(h.cupsHeight) +
                    " pixels; pages from 1 to " + std::to_string(kMaxRasterPixels) + " pixels each way are printed");
    if (h.cupsBytesPerLine != (h.cupsWidth * h.cupsBitsPerPixel + 7) / 8)
        return Fail(at + std::to_string(h.cupsBytesPerLine) + " bytes per line do not fit " +
                    std::to_string(h.cupsWidth) + " pixels");

    p.page_size[0] = Points(h.cupsPageSize[0]) > 0 ? Points(h.cupsPageSize[0]) : h.PageSize[0];
    p.page_size[1] = Points(h.cupsPageSize[1]) > 0 ? Points(h.cupsPageSize[1]) : h.PageSize[1];
    bool float_box = Points(h.cupsImagingBBox[2]) > 0 && Points(h.cupsImagingBBox[3]) > 0;
    for (int i = 0; i < 4; ++i)
        p.imaging_box[i] = float_box ? Points(h.cupsImagingBBox[i]) : h.ImagingBoundingBox[i];
    p.num_copies = h.NumCopies;
    std::copy(std::begin(h.cupsInteger), std::end(h.cupsInteger), p.integers);
    p.page_size_name = Text(h.cupsPageSizeName);

    page_ = p;
    *page = p;
    rows_left_ = p.height;
    repeats_left_ = 0;
    repeat_row_.assign(p.bytes_per_line, 0);
    return true;
}

bool RasterReader::GatherRow(std::span<const std::uint8_t>* row) {
    error_.clear();
    if (rows_left_ == 0) return Fail("page " + std::to_string(page_number_) + " has no more rows");
    const std::size_t line = page_.bytes_per_line;
    gathered_.resize(line);
    if (!(compressed_ ? ReadCompressedRow(gathered_) : FillAll(gathered_.data(), line))) return false;
    *row = gathered_;
    --rows_left_;
    return true;
}

// A row of a compressed stream: a repeat count, then runs of repeated pixels (0-127: one
// pixel n + 1 times), literal pixels (129-255: 257 - n pixels) or 128 for a blank rest.
bool RasterReader::ReadCompressedRow(std::span<std::uint8_t> row) {
    const std::size_t line = page_.bytes_per_line;
    if (repeats_left_ == 0) {
        std::uint8_t repeat = 0;
        if (!FillAll(&repeat, 1)) return false;
        if (repeat >= rows_left_) return Fail(RowPlace() + "a row repeats past the end of the page");
        std::size_t filled = 0;
        const std::size_t pixel = (page_.bits_per_pixel + 7) / 8;
        while (filled < line) {
            std::uint8_t code = 0;
            if (!FillAll(&code, 1)) return false;
            if (code == 128) {
                const std::uint8_t blank = page_.colour == RasterColour::kBlack ? 0x00 : 0xFF;
                std::fill(repeat_row_.begin() + static_cast<std::ptrdiff_t>(filled), repeat_row_.end(), blank);
                filled = line;
            } else if (code < 128) {
                const std::size_t count = (code + 1u) * pixel;
                if (count > line - filled) return Fail(RowPlace() + "a run of pixels goes past the end of the line");
                if (!FillAll(repeat_row_.data() + filled, pixel)) return false;
                for (std::size_t i = pixel; i < count; i += pixel)
                    std::memcpy(repeat_row_.data() + filled + i, repeat_row_.data() + filled, pixel);
                filled += count;
            } else {
                const std::size_t count = (257u - code) * pixel;
                if (count > line - filled) return Fail(RowPlace() + "a run of pixels goes past the end of the line");
                if (!FillAll(repeat_row_.data() + filled, count)) return false;
                filled += count;
            }
        }
        repeats_left_ = repeat + 1u;
    }
    std::memcpy(row.data(), repeat_row_.data(), line);
    --repeats_left_;
    return true;
}

}  // namespace k7::cups
