// Reading a page data stream back: each page's header fields and lines, where the bytes
// stop forming pages, and a page as a PBM image.
#pragma once

#include "driver/common/page_stream.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace k7::drv {

struct StreamPage {
    std::size_t offset = 0;  // of the page's ESC
    char kind = 0;           // ASCII digit
    char size = 0;           // ASCII digit
    int copies = 0;
    std::uint64_t count = 0;       // bytes of lines, as the header says
    std::size_t line_count = 0;    // count / 16, the blank lines included
    std::span<const std::uint8_t> lines;  // line_count lines of 16 bytes, inside the decoded buffer
};

struct DecodedStream {
    std::vector<StreamPage> pages;
    std::size_t end = 0;   // offset where the bytes stop forming pages; the size when all do
    std::string problem;   // why they stop there; empty when all bytes form pages
};

// Walks the bytes page by page; never reads past the buffer and never allocates by a
// count the bytes claim.
DecodedStream DecodePageStream(std::span<const std::uint8_t> bytes);

// The page as the head prints it: a binary PBM 128 dots wide and line_count rows high, a
// printed dot black. Within a line byte 0 comes first and each byte's bit 0 is its first dot.
std::string PageToPbm(const StreamPage& page);

}  // namespace k7::drv
