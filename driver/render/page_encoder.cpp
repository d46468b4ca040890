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

class LineWriter {
public:
    LineWriter(DeviceState& d) : d_(d), byte_reverse_(d.record.Get(Field::BytePosMode) == 1) {}
    void Blank(std::size_t count) {
        static constexpr std::uint8_t kZero[kLineBytes] = {};
        for (std::size_t i = 0; i < count; ++i) RtgWriteSpool(d_, kZero, kLineBytes);
    }
    void Line(std::span<const std::uint8_t> source, std::int32_t dots) {
        std::array<std::uint8_t, kLineBytes> line;
        BuildLine(source, dots, line);
        if (byte_reverse_) UdgCnvLineBytePos(line.data(), kLineBytes, 1);
        else UdgCnvLSBMSB(line);
        RtgWriteSpool(d_, line.data(), kLineBytes);
    }

private:
    DeviceState& d_;
    bool byte_reverse_;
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
    std::fill(line.begin(), line.end(), 0);
    if (dots > static_cast<std::int32_t>(kHeadDots)) {
        // The middle 128 dots: the 17 source bytes from the first one's byte (blank past the
        // source's end) as a 128-bit number moved left by the first dot's place in its byte.
        const std::int32_t s = dots / 2 - 64;
        const auto n = static_cast<std::size_t>(s / 8);
        const std::int32_t t = s % 8;
        std::uint8_t window[kLineBytes + 1] = {};
        if (n < source.size()) std::memcpy(window, source.data() + n, std::min(source.size() - n, sizeof window));
        std::uint64_t high = ddi::LoadU64BigEndian(window), low = ddi::LoadU64BigEndian(window + 8);
        if (t) {
            high = high << t | low >> (64 - t);
            low = low << t | window[kLineBytes] >> (8 - t);
        }
        ddi::StoreU64BigEndian(line.data(), high);
        ddi::StoreU64BigEndian(line.data() + 8, low);
        return;
    }
    const std::int32_t bytes = std::min<std::int32_t>(CeilDiv8(dots), static_cast<std::int32_t>(source.size()));
    if (bytes <= 0) return;
    // The source's bytes as one 128-bit number, first dot highest, moved right by the
    // centring start (0 to 63 dots); what passes the line's end is cut.
    std::uint8_t padded[kLineBytes] = {};
    std::memcpy(padded, source.data(), static_cast<std::size_t>(bytes));
    std::uint64_t high = ddi::LoadU64BigEndian(padded), low = ddi::LoadU64BigEndian(padded + 8);
    if (const std::int32_t start = 64 - (dots + 1) / 2; start > 0) {
        low = low >> start | high << (64 - start);
        high >>= start;
    }
    ddi::StoreU64BigEndian(line.data(), high);
    ddi::StoreU64BigEndian(line.data() + 8, low);
}

void UdgCnvLSBMSB(std::span<std::uint8_t> line) {
    // Eight bytes at a time: halves, quarters and eighths of each byte swapped.
    std::size_t i = 0;
    for (; i + 8 <= line.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, line.data() + i, 8);
        w = (w >> 1 & 0x5555555555555555u) | (w & 0x5555555555555555u) << 1;
        w = (w >> 2 & 0x3333333333333333u) | (w & 0x3333333333333333u) << 2;
        w = (w >> 4 & 0x0F0F0F0F0F0F0F0Fu) | (w & 0x0F0F0F0F0F0F0F0Fu) << 4;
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
    WriteHeader(d, (lines + 2 * static_cast<std::int64_t>(kBlankLines)) * static_cast<std::int64_t>(kLineBytes));
    LineWriter out(d);
    out.Blank(kBlankLines);
    if (portrait) {
        const std::size_t row_bytes = std::min(static_cast<std::size_t>(CeilDiv8(w)), image.stride);
        for (std::int32_t y = 0; y < h; ++y) {
            // Rows past the bitmap have no dots.
            std::span<const std::uint8_t> source;
            if (y < image.rows) source = {image.bits + static_cast<std::size_t>(y) * image.stride, row_bytes};
            out.Line(source, w);
        }
    } else {
        std::span<std::uint8_t> buffer(rotation, rotation_bytes);
        for (std::int32_t c = 0; c < CeilDiv8(w); ++c) {
            RtgTrans01PageBitmap270(image, buffer, c, line_bytes);
            for (std::int32_t k = 0; k < 8; ++k)
                out.Line(buffer.subspan(static_cast<std::size_t>(k * line_bytes), static_cast<std::size_t>(line_bytes)), h);
        }
    }
    out.Blank(kBlankLines);
    return (d.job_status & kJobWriteFailed) ? 0 : 1;
}

}  // namespace k7::render
