// Encoding a page or band into the page data stream: inversion (or, for eight-bit pages,
// reduction to dots), rotation of landscape pages, centring into the 128-dot head line, and
// the bit or byte order the printer reads.
#include "driver/render/page_output.h"

#include "driver/common/media_table.h"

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
    std::size_t bytes = static_cast<std::size_t>(bitmap.stride) * static_cast<std::size_t>(bitmap.rows);
    for (std::size_t i = 0; i < bytes; ++i) bitmap.bits[i] = static_cast<std::uint8_t>(~bitmap.bits[i]);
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
    auto src = [&](std::int64_t i) -> std::uint32_t {
        return i >= 0 && static_cast<std::size_t>(i) < source.size() ? source[static_cast<std::size_t>(i)] : 0;
    };
    if (dots > static_cast<std::int32_t>(kHeadDots)) {
        std::int32_t s = dots / 2 - 64;
        std::int32_t n = s / 8;
        std::int32_t t = s % 8;
        for (std::int32_t j = 0; j < static_cast<std::int32_t>(kLineBytes); ++j) {
            std::uint32_t v = src(n + j) << t;
            if (t) v |= src(n + j + 1) >> (8 - t);
            line[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(v);
        }
        return;
    }
    const std::int32_t start = 64 - (dots + 1) / 2;
    const std::int32_t bytes = std::min<std::int32_t>(CeilDiv8(dots), static_cast<std::int32_t>(source.size()));
    for (std::int32_t i = 0; i < bytes; ++i) {
        std::int32_t pos = start + 8 * i;
        std::int32_t o = pos / 8;
        std::int32_t shift = pos % 8;
        if (o >= static_cast<std::int32_t>(kLineBytes)) break;
        line[static_cast<std::size_t>(o)] |= static_cast<std::uint8_t>(source[static_cast<std::size_t>(i)] >> shift);
        if (shift && o + 1 < static_cast<std::int32_t>(kLineBytes))
            line[static_cast<std::size_t>(o + 1)] |=
                static_cast<std::uint8_t>(source[static_cast<std::size_t>(i)] << (8 - shift));
    }
}

void UdgCnvLSBMSB(std::span<std::uint8_t> line) {
    for (std::uint8_t& b : line) b = kBitReversal[b];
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
