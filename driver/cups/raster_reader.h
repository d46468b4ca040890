// Reading a CUPS raster stream page by page, bounded: every page is checked against the
// limits below before a byte of its rows is allocated or read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace k7::cups {

// Where the stream's bytes come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to n bytes into buffer; 0 at the end of the data. False when reading failed (the
    // reason in *error).
    virtual bool Read(std::uint8_t* buffer, std::size_t n, std::size_t* got, std::string* error) = 0;
};

// Colour spaces this device takes: one colour, 1 or 8 bits.
enum class RasterColour : std::uint32_t {
    kWhite = 0,  // W: 0 black, all bits set white
    kBlack = 3,  // K: 0 white, all bits set black
    kSWhite = 18,  // sW (sGray): as W
};

// The fields of a page header the filter uses. Sizes in points are the floating values of
// version 2 and 3 headers (the whole-point values of version 1 headers otherwise).
struct RasterPage {
    std::uint32_t width = 0;   // pixels
    std::uint32_t height = 0;  // rows
    std::uint32_t bits_per_pixel = 0;  // 1 or 8
    std::uint32_t bytes_per_line = 0;
    RasterColour colour = RasterColour::kWhite;
    std::uint32_t resolution[2] = {0, 0};  // dots per inch across, along
    double page_size[2] = {0, 0};          // points: width, length
    double imaging_box[4] = {0, 0, 0, 0};  // points from the lower left: left, bottom, right, top
    std::uint32_t num_copies = 0;
    std::uint32_t integers[16] = {};  // cupsInteger0-15, set by the queue's options
    std::string page_size_name;
};

// Largest page the reader accepts, in pixels each way: 1.38 m at 300 dpi, far beyond the
// longest piece; anything larger is refused as a corrupt or hostile stream.
inline constexpr std::uint32_t kMaxRasterPixels = 16384;

class RasterReader {
public:
    explicit RasterReader(ByteSource& source) : source_(source) {}

    // The next page's header. False at the end of the stream (Error() empty) or when the
    // stream is malformed, truncated or its page too large (Error() says why).
    bool NextPage(RasterPage* page);
    // The page's next row, bytes_per_line bytes, valid until the reader is used again (it
    // may lie in the reader's buffer). False when the data is damaged or ends early, or
    // the page has no row left.
    bool NextRow(std::span<const std::uint8_t>* row) {
        // Most rows lie whole in the buffer and are read where they are.
        if (rows_left_ > 0 && !compressed_ && buffer_end_ - buffer_at_ >= page_.bytes_per_line) {
            error_.clear();
            *row = {buffer_.data() + buffer_at_, page_.bytes_per_line};
            buffer_at_ += page_.bytes_per_line;
            --rows_left_;
            return true;
        }
        return GatherRow(row);
    }
    const std::string& Error() const { return error_; }
    int PageNumber() const { return page_number_; }

private:
    // The next row gathered from the buffer and the source, or decompressed.
    bool GatherRow(std::span<const std::uint8_t>* row);
    // Copies up to n bytes; *done < n when the data ended. False only when reading failed.
    bool Fill(std::uint8_t* to, std::size_t n, std::size_t* done);
    // All n bytes of the current row, else an error naming where the data ended.
    bool FillAll(std::uint8_t* to, std::size_t n);
    // "page P, row R: " of the row being read.
    std::string RowPlace() const;
    bool ReadSync(bool* empty);
    bool ReadCompressedRow(std::span<std::uint8_t> row);
    bool Fail(std::string message);

    ByteSource& source_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(65536);
    std::size_t buffer_at_ = 0;
    std::size_t buffer_end_ = 0;
    bool synced_ = false;
    bool big_endian_ = false;
    bool compressed_ = false;
    std::size_t header_size_ = 0;
    RasterPage page_;
    int page_number_ = 0;
    std::uint32_t rows_left_ = 0;
    // A compressed stream repeats a decoded row: its bytes and how many more times it counts.
    std::vector<std::uint8_t> repeat_row_;
    std::vector<std::uint8_t> gathered_;  // a row that did not lie whole in the buffer
    std::uint32_t repeats_left_ = 0;
    std::string error_;
};

}  // namespace k7::cups
