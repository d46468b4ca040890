// Encoding a page or band into the page data stream: inversion (or, for eight-bit pages,
// reduction to dots), rotation of landscape pages, centring into the 128-dot head line, and
// the bit or byte order the printer reads.
#include "driver/render/page_output.h"

#include "driver/common/media_table.h"
#include "driver/ddi/byte_order.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace k7::render {
namespace {

using drv::Field;

constexpr std::array<std::uint8_t, 256> MakeBitReversal() {
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
        int r = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (v & (1 << bit)) r |= 0x80 >> bit;
        }
        table[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(r);
    }
    return table;
}
constexpr std::array<std::uint8_t, 256> kBitReversal = MakeBitReversal();

// A gray below this prints as a dot.
constexpr std::uint8_t kDotBelow = 128;

std::int32_t CeilDiv8(std::int32_t v) { return (v + 7) / 8; }

// The eight-bit rows [0, rows) as dots, `width` dots a row, into the scratch slot; false
// when they do not fit in it.
bool ReduceToDots(DeviceState& d, const BitmapRecord& bitmap, std::int32_t width, std::int32_t rows, DotImage* image) {
    std::uint8_t* scratch = CfgGetSysBufferPtr(d, kSlotScratch);
    width = std::clamp(width, 0, std::min(bitmap.width, bitmap.stride));
    rows = std::clamp(rows, 0, bitmap.rows);
    const std::size_t stride = static_cast<std::size_t>(CeilDiv8(width));
    if (!scratch || stride * static_cast<std::size_t>(rows) > d.sys_sizes[kSlotScratch]) return false;
    std::memset(scratch, 0, stride * static_cast<std::size_t>(rows));
    for (std::int32_t y = 0; y < rows; ++y) {
        const std::uint8_t* gray = bitmap.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.stride);
        std::uint8_t* dots = scratch + static_cast<std::size_t>(y) * stride;
        for (std::int32_t x = 0; x < width; ++x) {
            if (gray[x] < kDotBelow) dots[x >> 3] = static_cast<std::uint8_t>(dots[x >> 3] | (0x80 >> (x & 7)));
        }
    }
    *image = {scratch, stride, rows};
    return true;
}

// Bits 7 and 0, 6 and 1, ... of every byte swapped.
std::uint64_t ReverseBitsInBytes(std::uint64_t w) {
    w = (w >> 1 & 0x5555555555555555u) | (w & 0x5555555555555555u) << 1;
    w = (w >> 2 & 0x3333333333333333u) | (w & 0x3333333333333333u) << 2;
    return (w >> 4 & 0x0F0F0F0F0F0F0F0Fu) | (w & 0x0F0F0F0F0F0F0F0Fu) << 4;
}

// A head line as a 128-bit number, its first dot the highest bit of `high`.
struct LineWords {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

// Head lines from source lines of `dots` dots held in `size` bytes. What is read and how it
// is moved is the same for every line of a page, so it is worked out once.
//
// A longer line gives its middle 128 dots: the 17 source bytes from the first one's byte
// (blank past the source's end) as a 128-bit number moved left by the first dot's place in
// its byte. A shorter line is centred: its ceil(dots / 8) bytes (as many as the source
// has) as one 128-bit number, first dot highest, moved right by the centring start (0 to
// 63 dots); what passes the line's end is cut.
class LineMaker {
public:
    LineMaker(std::int32_t dots, std::size_t size) {
        if (dots > static_cast<std::int32_t>(kHeadDots)) {
            const std::int32_t s = dots / 2 - 64;
            from_ = static_cast<std::size_t>(s / 8);
            left_ = s % 8;
            way_ = from_ + kLineBytes + 1 <= size ? Way::kMiddle : Way::kMiddlePadded;
            size_ = size;
            return;
        }
        const std::int32_t bytes = std::min<std::int32_t>(CeilDiv8(dots), static_cast<std::int32_t>(std::min<std::size_t>(size, kLineBytes)));
        if (bytes <= 0) return;
        bytes_ = static_cast<std::size_t>(bytes);
        size_ = size;
        way_ = size >= kLineBytes ? Way::kWords : size >= 8 ? Way::kOverlap : Way::kPadded;
        high_mask_ = bytes_ >= 8 ? ~std::uint64_t{0} : ~std::uint64_t{0} << (64 - 8 * bytes_);
        low_mask_ = bytes_ <= 8 ? 0 : bytes_ == kLineBytes ? ~std::uint64_t{0} : ~std::uint64_t{0} << (64 - 8 * (bytes_ - 8));
        right_ = std::max(0, 64 - (dots + 1) / 2);
    }

    // Made for every line of every page: always inlined into the page loops.
    [[gnu::always_inline]] LineWords operator()(const std::uint8_t* source) const {
        LineWords w;
        switch (way_) {
            case Way::kBlank:
                return w;
            case Way::kMiddle:
            case Way::kMiddlePadded: {
                std::uint8_t padded[kLineBytes + 1] = {};
                const std::uint8_t* window = source + from_;
                if (way_ == Way::kMiddlePadded) {
                    if (from_ < size_) std::memcpy(padded, window, size_ - from_);
                    window = padded;
                }
                w = {ddi::LoadU64BigEndian(window), ddi::LoadU64BigEndian(window + 8)};
                if (left_) {
                    w.high = w.high << left_ | w.low >> (64 - left_);
                    w.low = w.low << left_ | window[kLineBytes] >> (8 - left_);
                }
                return w;
            }
            case Way::kWords:
                w = {ddi::LoadU64BigEndian(source), ddi::LoadU64BigEndian(source + 8)};
                break;
            case Way::kOverlap:
                // The end of the source as a word that overlaps the first.
                w.high = ddi::LoadU64BigEndian(source);
                if (size_ > 8) w.low = ddi::LoadU64BigEndian(source + size_ - 8) << (8 * (kLineBytes - size_));
                break;
            case Way::kPadded: {
                std::uint8_t padded[8] = {};
                std::memcpy(padded, source, bytes_);
                w.high = ddi::LoadU64BigEndian(padded);
                break;
            }
        }
        w.high &= high_mask_;
        w.low &= low_mask_;
        if (right_ > 0) {
            w.low = w.low >> right_ | w.high << (64 - right_);
            w.high >>= right_;
        }
        return w;
    }

private:
    enum class Way { kBlank, kMiddle, kMiddlePadded, kWords, kOverlap, kPadded };
    Way way_ = Way::kBlank;
    std::size_t size_ = 0;
    std::size_t from_ = 0;   // the middle's first source byte
    std::int32_t left_ = 0;  // and the middle's first dot in it
    std::size_t bytes_ = 0;  // source bytes of a shorter line
    std::uint64_t high_mask_ = 0, low_mask_ = 0;
    std::int32_t right_ = 0;  // the centring start
};

class LineWriter {
public:
    // `lines`: how many lines the writer will be given.
    LineWriter(DeviceState& d, std::int64_t lines)
        : d_(d), byte_reverse_(d.record.Get(Field::BytePosMode) == 1), lines_(lines) {}
    void Blank(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) Write({});
    }
    // The line is made straight in the spool buffer, in the printer's bit or byte order.
    // Called for every line: always inlined into the page loops.
    [[gnu::always_inline]] void Write(LineWords w) {
        if (!byte_reverse_) w = {ReverseBitsInBytes(w.high), ReverseBitsInBytes(w.low)};
        std::array<std::uint8_t, kLineBytes> own;
        std::uint8_t* line = Room();
        if (!line) line = own.data();
        ddi::StoreU64BigEndian(line, w.high);
        ddi::StoreU64BigEndian(line + 8, w.low);
        if (byte_reverse_) UdgCnvLineBytePos(line, kLineBytes, 1);
        if (line == own.data()) RtgWriteSpool(d_, own.data(), kLineBytes);
    }

private:
    // Room for the next line in the spool buffer, taken for as many lines as fit before
    // the buffer would be flushed, so the buffer is flushed where line-by-line writes
    // would flush it.
    std::uint8_t* Room() {
        if (lines_left_ == 0) {
            const std::uint32_t capacity = d_.pub.spool_capacity;
            const std::uint32_t fit = d_.spool_pending < capacity ? (capacity - 1 - d_.spool_pending) / kLineBytes : 0;
            lines_left_ = static_cast<std::uint32_t>(std::clamp<std::int64_t>(lines_, 1, std::max<std::uint32_t>(fit, 1)));
            room_ = RtgSpoolRoom(d_, static_cast<std::uint32_t>(lines_left_ * kLineBytes));
        }
        --lines_left_;
        --lines_;
        if (!room_) return nullptr;
        std::uint8_t* line = room_;
        room_ += kLineBytes;
        return line;
    }

    DeviceState& d_;
    bool byte_reverse_;
    std::int64_t lines_;  // lines still to come
    std::uint8_t* room_ = nullptr;
    std::uint32_t lines_left_ = 0;  // lines the room has left
};

void WriteHeader(DeviceState& d, std::int64_t count) {
    std::array<char16_t, 2> kind{};
    std::array<char16_t, 2> size{};
    int row = drv::UduGetPaperListIndex(d.record, d.record.Get(Field::PaperSize));
    if (row >= 0) {
        drv::UduGetPaperListBSyubetu(d.record, row, kind);
        drv::UduGetPaperListBSize(d.record, row, size);
    }
    char text[40];
    int n = std::snprintf(text, sizeof text, "%c%c%c%c%02d%05lld", drv::page_stream::kEscape, drv::page_stream::kCommand,
                          static_cast<char>(kind[0]), static_cast<char>(size[0]), d.record.Get(Field::Copies),
                          static_cast<long long>(count));
    RtgWriteSpool(d, reinterpret_cast<const std::uint8_t*>(text), static_cast<std::uint32_t>(n));
}

}  // namespace

void RtgInvertPageBitmap(BitmapRecord& bitmap) {
    if (bitmap.format < 0 || bitmap.format > 3 || !bitmap.bits) return;
    // One-bit rows are whole 32-bit words; inverting bytes gives the same bits.
    const std::size_t bytes = static_cast<std::size_t>(bitmap.stride) * static_cast<std::size_t>(bitmap.rows);
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bitmap.bits + i, 8);
        w = ~w;
        std::memcpy(bitmap.bits + i, &w, 8);
    }
    for (; i < bytes; ++i) bitmap.bits[i] = static_cast<std::uint8_t>(~bitmap.bits[i]);
}

void RtgTrans01PageBitmap270(const DotImage& image, std::span<std::uint8_t> buffer, std::int32_t column,
                             std::int32_t line_bytes) {
    std::fill(buffer.begin(), buffer.end(), 0);
    for (std::int32_t i = 0; i < line_bytes; ++i) {
        for (std::int32_t m = 0; m < 8; ++m) {
            std::uint8_t byte = image.Byte(8 * i + m, column);
            for (std::int32_t k = 0; k < 8; ++k) {
                if (byte & (0x80 >> k)) {
                    std::uint8_t& out = buffer[static_cast<std::size_t>(k * line_bytes + line_bytes - 1 - i)];
                    out = static_cast<std::uint8_t>(out | (1 << m));
                }
            }
        }
    }
}

void BuildLine(std::span<const std::uint8_t> source, std::int32_t dots, std::span<std::uint8_t, kLineBytes> line) {
    const LineWords w = LineMaker(dots, source.size())(source.data());
    ddi::StoreU64BigEndian(line.data(), w.high);
    ddi::StoreU64BigEndian(line.data() + 8, w.low);
}

void UdgCnvLSBMSB(std::span<std::uint8_t> line) {
    std::size_t i = 0;
    for (; i + 8 <= line.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, line.data() + i, 8);
        w = ReverseBitsInBytes(w);
        std::memcpy(line.data() + i, &w, 8);
    }
    for (; i < line.size(); ++i) line[i] = kBitReversal[line[i]];
}

int UdgNullChk(std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

void UdgCnvLineBytePos(std::uint8_t* lines, std::size_t length, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* line = lines + i * length;
        if (!UdgNullChk({line, length})) std::reverse(line, line + length);
    }
}

int UdgSendPageMemory(DeviceState& d) {
    if (d.suppress) return 1;
    BitmapRecord& bitmap = d.page_bitmap;
    const Band& band = d.bands[static_cast<std::size_t>(d.current_band)];
    const bool portrait = d.pub.orientation == drv::kPortrait;
    // Each band is encoded with its own part of the page.
    const std::int32_t w = portrait ? d.page.width : band.use_width;
    const std::int32_t h = portrait ? band.use_height : d.page.height;
    if (w <= 0 || h <= 0 || !bitmap.bits) return 0;
    const std::int32_t line_bytes = CeilDiv8(h);
    const std::int32_t rows_read = portrait ? h : 8 * line_bytes;

    DotImage image;
    if (bitmap.format == 1) {
        if (!ReduceToDots(d, bitmap, w, rows_read, &image)) return 0;
    } else {
        RtgInvertPageBitmap(bitmap);
        image = {bitmap.bits, static_cast<std::size_t>(bitmap.stride), bitmap.rows};
    }
    std::uint8_t* rotation = RtgGetUserBufferPtr(d, kSlotRotation);
    const std::size_t rotation_bytes = 8 * static_cast<std::size_t>(line_bytes);
    if (!portrait && (!rotation || rotation_bytes > d.pub.user_block_sizes[kSlotRotation])) return 0;

    const std::int64_t lines = portrait ? h : 8 * static_cast<std::int64_t>(CeilDiv8(w));
    const std::int64_t all_lines = lines + 2 * static_cast<std::int64_t>(kBlankLines);
    WriteHeader(d, all_lines * static_cast<std::int64_t>(kLineBytes));
    LineWriter out(d, all_lines);
    out.Blank(kBlankLines);
    if (portrait) {
        // Whole rows are read, a word at a time; only the line's own dots are taken from them.
        const LineMaker row_line(w, image.stride);
        for (std::int32_t y = 0; y < h; ++y) {
            // Rows past the bitmap have no dots.
            out.Write(y < image.rows ? row_line(image.bits + static_cast<std::size_t>(y) * image.stride) : LineWords{});
        }
    } else {
        std::span<std::uint8_t> buffer(rotation, rotation_bytes);
        const LineMaker column_line(h, static_cast<std::size_t>(line_bytes));
        for (std::int32_t c = 0; c < CeilDiv8(w); ++c) {
            RtgTrans01PageBitmap270(image, buffer, c, line_bytes);
            for (std::int32_t k = 0; k < 8; ++k) out.Write(column_line(buffer.data() + static_cast<std::size_t>(k * line_bytes)));
        }
    }
    out.Blank(kBlankLines);
    return (d.job_status & kJobWriteFailed) ? 0 : 1;
}

}  // namespace k7::render
