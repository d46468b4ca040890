// Writes a raster file of label pages for the printer application's tests: the PWG raster a
// client sends, or the CUPS raster a queue's filter chain gives rastertok7 for the same pages
// (the queue's option fields set).
//   make_raster FILE pwg|cups 1|8 WIDTH-MM LENGTH-MM PAGES [PAPER DITHERING MIRROR]
// Each page has a black rectangle at dots 20-59 across, 100-189 along, and a band of gray
// (level 102) at rows 200-239 on 8-bit pages; page n has n short bars at the top.
#include "driver/cups/raster_options.h"

#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 7 && argc != 10) {
        std::fprintf(stderr, "usage: make_raster FILE pwg|cups 1|8 WIDTH-MM LENGTH-MM PAGES [PAPER DITHERING MIRROR]\n");
        return 2;
    }
    const bool pwg = std::string(argv[2]) == "pwg";
    const int depth = std::atoi(argv[3]);
    const double width_mm = std::atof(argv[4]), length_mm = std::atof(argv[5]);
    const int pages = std::atoi(argv[6]);
    pwg_media_t* media = pwgMediaForSize(static_cast<int>(width_mm * 100), static_cast<int>(length_mm * 100));
    cups_page_header2_t h;
    if (!media || !cupsRasterInitPWGHeader(&h, media, depth == 1 ? "black_1" : "sgray_8", 300, 300, "one-sided", "normal")) {
        std::fprintf(stderr, "make_raster: %s\n", cupsLastErrorString());
        return 1;
    }
    // As the printer application writes them for the filter.
    h.cupsPageSize[0] = static_cast<float>(width_mm * 72 / 25.4);
    h.cupsPageSize[1] = static_cast<float>(length_mm * 72 / 25.4);
    std::memset(h.cupsInteger, 0, sizeof h.cupsInteger);
    if (argc == 10) {
        h.cupsInteger[k7::cups::kPaperSizeCode] = static_cast<unsigned>(std::atoi(argv[7]));
        h.cupsInteger[k7::cups::kDitheringChoice] = static_cast<unsigned>(std::atoi(argv[8]));
        h.cupsInteger[k7::cups::kMirrorChoice] = static_cast<unsigned>(std::atoi(argv[9]));
    }
    const int fd = ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    cups_raster_t* r = cupsRasterOpen(fd, pwg ? CUPS_RASTER_WRITE_PWG : CUPS_RASTER_WRITE);
    if (fd < 0 || !r) {
        std::perror("make_raster");
        return 1;
    }
    std::vector<unsigned char> row(h.cupsBytesPerLine);
    // 1-bit black: a set bit is a dot. 8-bit gray: 0 is black.
    auto dot = [&](unsigned x, unsigned level) {
        if (depth == 1) {
            if (level < 128) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        } else {
            row[x] = static_cast<unsigned char>(level);
        }
    };
    for (int page = 1; page <= pages; ++page) {
        cupsRasterWriteHeader2(r, &h);
        for (unsigned y = 0; y < h.cupsHeight; ++y) {
            std::fill(row.begin(), row.end(), depth == 1 ? 0 : 255);
            if (y >= 100 && y < 190) {
                for (unsigned x = 20; x < 60 && x < h.cupsWidth; ++x) dot(x, 0);
            }
            if (depth == 8 && y >= 200 && y < 240) {
                for (unsigned x = 0; x < h.cupsWidth; ++x) dot(x, 102);
            }
            if (y >= 20 && y < 30) {
                for (int bar = 0; bar < page && bar < 10; ++bar) {
                    for (unsigned x = 4 + bar * 8u; x < 8 + bar * 8u && x < h.cupsWidth; ++x) dot(x, 0);
                }
            }
            cupsRasterWritePixels(r, row.data(), h.cupsBytesPerLine);
        }
    }
    cupsRasterClose(r);
    ::close(fd);
    return 0;
}
