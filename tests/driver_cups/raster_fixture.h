// Helpers of the raster filter tests: CUPS raster streams written by libcups itself (so the
// reader is checked against the library's writer), pages with black rectangles, and a
// memory source.
#pragma once

#include "driver/cups/raster_reader.h"

#include <cups/raster.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace k7::test {

// A page to write: its header and rows of cupsBytesPerLine bytes.
struct RasterTestPage {
    cups_page_header2_t header;
    std::vector<std::vector<std::uint8_t>> rows;
};

// A white page of width x height pixels at 300 dpi: 1 bit (K, a set bit black) or 8 bits
// (W, 0 black). Page size in points as the page's pixels; no imaging box.
inline RasterTestPage WhitePage(unsigned width, unsigned height, unsigned bits) {
    RasterTestPage p;
    std::memset(&p.header, 0, sizeof p.header);
    cups_page_header2_t& h = p.header;
    h.cupsWidth = width;
    h.cupsHeight = height;
    h.cupsBitsPerColor = h.cupsBitsPerPixel = bits;
    h.cupsBytesPerLine = (width * bits + 7) / 8;
    h.cupsColorSpace = bits == 1 ? CUPS_CSPACE_K : CUPS_CSPACE_W;
    h.cupsColorOrder = CUPS_ORDER_CHUNKED;
    h.cupsNumColors = 1;
    h.HWResolution[0] = h.HWResolution[1] = 300;
    h.cupsPageSize[0] = static_cast<float>(width * 72.0 / 300);
    h.cupsPageSize[1] = static_cast<float>(height * 72.0 / 300);
    h.PageSize[0] = static_cast<unsigned>(h.cupsPageSize[0]);
    h.PageSize[1] = static_cast<unsigned>(h.cupsPageSize[1]);
    p.rows.assign(height, std::vector<std::uint8_t>(h.cupsBytesPerLine, bits == 1 ? 0x00 : 0xFF));
    return p;
}

// Paints pixels [x0, x1) x [y0, y1) with a gray level (0 black; 1-bit pages take any level
// below 128 as black).
inline void Paint(RasterTestPage& p, unsigned x0, unsigned y0, unsigned x1, unsigned y1, std::uint8_t level = 0) {
    for (unsigned y = y0; y < y1; ++y) {
        for (unsigned x = x0; x < x1; ++x) {
            if (p.header.cupsBitsPerPixel == 8) {
                p.rows[y][x] = level;
            } else if (level < 128) {
                p.rows[y][x / 8] = static_cast<std::uint8_t>(p.rows[y][x / 8] | (0x80 >> (x % 8)));
            }
        }
    }
}

// The stream libcups writes for the pages in a mode: CUPS_RASTER_WRITE (uncompressed,
// host order), CUPS_RASTER_WRITE_COMPRESSED, CUPS_RASTER_WRITE_PWG (big-endian).
inline std::string WriteRaster(cups_mode_t mode, std::vector<RasterTestPage> pages) {
    std::string bytes;
    auto write = [](void* ctx, unsigned char* data, size_t n) -> ssize_t {
        static_cast<std::string*>(ctx)->append(reinterpret_cast<const char*>(data), n);
        return static_cast<ssize_t>(n);
    };
    cups_raster_t* r = cupsRasterOpenIO(write, &bytes, mode);
    for (RasterTestPage& p : pages) {
        cupsRasterWriteHeader2(r, &p.header);
        for (auto& row : p.rows) cupsRasterWritePixels(r, row.data(), static_cast<unsigned>(row.size()));
    }
    cupsRasterClose(r);
    return bytes;
}

// Bytes from memory, handed out in pieces of at most `step` bytes.
class MemorySource : public cups::ByteSource {
public:
    explicit MemorySource(std::string bytes, std::size_t step = 4096) : bytes_(std::move(bytes)), step_(step) {}
    bool Read(std::uint8_t* buffer, std::size_t n, std::size_t* got, std::string*) override {
        *got = std::min({n, step_, bytes_.size() - at_});
        std::memcpy(buffer, bytes_.data() + at_, *got);
        at_ += *got;
        return true;
    }

private:
    std::string bytes_;
    std::size_t step_;
    std::size_t at_ = 0;
};

}  // namespace k7::test
