// The engine's copy of bitmaps, clip enumeration and colour translation.
#include "driver/ddi/engine/engine.h"
#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/render.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace k7::ddi {
namespace {

int Distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int x = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        d += x * x;
    }
    return d;
}

// Rows of a one-bit target from a one-bit source, each source bit b becoming map[b]. The
// split of a row (partial bytes at either end, whole bytes between) is the same for every
// row of a rectangle, so it is worked out once.
class BitRowCopy {
public:
    // `apart`: source and target rows never share bytes.
    BitRowCopy(std::int32_t left, std::int32_t right, std::int64_t dx, const std::uint32_t map[2], bool apart)
        : left_(left), right_(right), dx_(dx), map_{map[0], map[1]},
          ones_(static_cast<std::uint8_t>(map[1] & 1 ? 0xFF : 0)),
          zeros_(static_cast<std::uint8_t>(map[0] & 1 ? 0xFF : 0)),
          ones8_(0x0101010101010101u * ones_), zeros8_(0x0101010101010101u * zeros_), apart_(apart) {
        // Where source and target bytes line up, a partial byte at either end is one masked
        // byte: the source byte holding those bits lies in the row.
        aligned_ = ((left + dx) & 7) == (left & 7);
        std::int32_t x = left;
        if (aligned_ && (x & 7) && x < right) {
            head_end_ = std::min(right, (x | 7) + 1);
            head_mask_ = Mask(x, head_end_);
            x = head_end_;
        } else {
            head_end_ = left;
        }
        bits_end_ = x;
        while (bits_end_ < right && (bits_end_ & 7)) ++bits_end_;
        whole_end_ = bits_end_ + (right - bits_end_) / 8 * 8;
        tail_end_ = right;
        if (aligned_ && whole_end_ < right) {
            tail_mask_ = Mask(whole_end_, right);
            tail_end_ = whole_end_;
        }
        bytes_ = ((bits_end_ + dx) & 7) == 0;
        whole_bytes_ = static_cast<std::size_t>((whole_end_ - bits_end_) / 8);
        // The usual copy: whole bytes that line up, and at most a masked byte at either end.
        lined_up_ = bytes_ && bits_end_ == head_end_ && tail_end_ == whole_end_;
    }

    void operator()(std::uint8_t* dst, const std::uint8_t* src) const {
        if (head_end_ != left_) MaskedByte(dst, src, left_, head_mask_);
        if (lined_up_) {
            if (tail_end_ != right_) MaskedByte(dst, src, whole_end_, tail_mask_);
            WholeBytes(dst + (bits_end_ >> 3), src + ((bits_end_ + dx_) >> 3), whole_bytes_);
            return;
        }
        std::int32_t x = head_end_;
        for (; x < bits_end_; ++x) OneBit(dst, src, x);
        if (tail_end_ != right_) MaskedByte(dst, src, whole_end_, tail_mask_);
        if (bytes_) {
            WholeBytes(dst + (x >> 3), src + ((x + dx_) >> 3), static_cast<std::size_t>((whole_end_ - x) / 8));
            x = whole_end_;
        }
        for (; x < whole_end_; x += 8) {
            const std::uint8_t b = EightBitsAt(src, x + dx_);
            dst[x >> 3] = static_cast<std::uint8_t>((b & ones_) | (~b & zeros_));
        }
        for (; x < tail_end_; ++x) OneBit(dst, src, x);
    }

private:
    static std::uint8_t Mask(std::int32_t from, std::int32_t to) {
        return static_cast<std::uint8_t>((0xFF >> (from & 7)) & (0xFF << (7 - ((to - 1) & 7))));
    }
    void OneBit(std::uint8_t* dst, const std::uint8_t* src, std::int32_t x) const {
        const std::int64_t sx = x + dx_;
        const std::uint32_t value = map_[(src[sx >> 3] >> (7 - (sx & 7))) & 1];
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
        dst[x >> 3] = static_cast<std::uint8_t>((value & 1) ? dst[x >> 3] | bit : dst[x >> 3] & ~bit);
    }
    void MaskedByte(std::uint8_t* dst, const std::uint8_t* src, std::int32_t from, std::uint8_t mask) const {
        const std::uint8_t b = src[(from + dx_) >> 3];
        const auto value = static_cast<std::uint8_t>((b & ones_) | (~b & zeros_));
        dst[from >> 3] = static_cast<std::uint8_t>((dst[from >> 3] & ~mask) | (value & mask));
    }
    // Source and target bytes line up: byte for byte, through the map.
    void WholeBytes(std::uint8_t* to, const std::uint8_t* from, std::size_t n) const {
        if (ones_ == 0xFF && zeros_ == 0) {
            std::memcpy(to, from, n);
            return;
        }
        auto map_word = [&](std::size_t i) {
            std::uint64_t w;
            std::memcpy(&w, from + i, 8);
            w = (w & ones8_) | (~w & zeros8_);
            std::memcpy(to + i, &w, 8);
        };
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) map_word(i);
        // The last bytes as one word that overlaps the words before: mapping a byte twice
        // from the untouched source gives it the same value.
        if (i < n && n >= 8 && apart_) map_word(n - 8);
        else for (; i < n; ++i) to[i] = static_cast<std::uint8_t>((from[i] & ones_) | (~from[i] & zeros_));
    }

    std::int32_t left_, right_;
    std::int64_t dx_;
    std::uint32_t map_[2];
    std::uint8_t ones_, zeros_;
    std::uint64_t ones8_, zeros8_;
    bool apart_;
    bool aligned_ = false;
    bool lined_up_ = false;
    std::size_t whole_bytes_ = 0;
    bool bytes_ = false;               // whole bytes line up with source bytes
    std::int32_t head_end_ = 0;        // end of the masked first byte (left_ when none)
    std::uint8_t head_mask_ = 0;
    std::int32_t bits_end_ = 0;        // bit-by-bit dots before the whole bytes
    std::int32_t whole_end_ = 0;       // end of the whole bytes
    std::int32_t tail_end_ = 0;        // end of bit-by-bit dots after them (right_ when none masked)
    std::uint8_t tail_mask_ = 0;
};

void CopyRect(SurfaceObject* target, const SurfaceObject* source, const ColourTranslation* xlate, const Rect& r,
              std::int64_t dx, std::int64_t dy) {
    const std::uint32_t map[2] = {xlate ? xlate->Translate(0) : 0, xlate ? xlate->Translate(1) : 1};
    const bool one_bit = target->format == BitmapFormat::kOneBit;
    // The rows the rectangle reads and writes, as address ranges: the copy may read a byte
    // twice only when they lie apart.
    auto rows = [](const SurfaceObject* s, std::int64_t top, std::int64_t bottom) {
        const auto a = reinterpret_cast<std::uintptr_t>(s->bits + top * s->stride);
        const auto b = reinterpret_cast<std::uintptr_t>(s->bits + bottom * s->stride);
        return std::pair{std::min(a, b), std::max(a, b)};
    };
    const auto [written, written_end] = rows(target, r.top, r.bottom);
    const auto [read, read_end] = rows(source, r.top + dy, r.bottom + dy);
    const BitRowCopy copy_row(r.left, r.right, dx, map, written_end <= read || read_end <= written);
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* src = source->bits + (y + dy) * source->stride;
        std::uint8_t* dst = target->bits + static_cast<std::int64_t>(y) * target->stride;
        if (one_bit) {
            copy_row(dst, src);
            continue;
        }
        for (std::int32_t x = r.left; x < r.right; ++x) {
            const std::int64_t sx = x + dx;
            dst[x] = static_cast<std::uint8_t>(map[(src[sx >> 3] >> (7 - (sx & 7))) & 1]);
        }
    }
}

}  // namespace

std::size_t EnumerateClip(const ClipObject& clip, std::size_t start, std::span<Rect> batch) {
    std::span<const Rect> all;
    if (clip.complexity == ClipComplexity::kRect) all = std::span<const Rect>(&clip.bounds, 1);
    else if (clip.complexity == ClipComplexity::kComplex) all = clip.rects;
    if (start >= all.size()) return 0;
    std::size_t n = std::min(batch.size(), all.size() - start);
    std::copy_n(all.begin() + static_cast<std::ptrdiff_t>(start), n, batch.begin());
    return n;
}

ColourTranslation TranslationTo(std::span<const std::uint32_t> source_palette, PaletteHandle target) {
    std::vector<std::uint32_t> colours = PaletteColours(target);
    ColourTranslation xlate;
    xlate.source_palette.assign(source_palette.begin(), source_palette.end());
    xlate.target_palette = colours;
    for (std::uint32_t colour : source_palette) {
        std::uint32_t best = 0;
        int best_distance = std::numeric_limits<int>::max();
        for (std::uint32_t i = 0; i < colours.size(); ++i) {
            int d = Distance(colour, colours[i]);
            if (d < best_distance) {
                best = i;
                best_distance = d;
            }
        }
        xlate.table.push_back(best);
    }
    return xlate;
}

bool CopyBits(SurfaceObject* target, SurfaceObject* source, ClipObject* clip, ColourTranslation* xlate,
              const Rect& target_rect, const Point& source_point) {
    if (!target || !source || !target->bits || !source->bits) {
        SetLastError(kErrorNotSupported);
        return false;
    }
    if (source->format != BitmapFormat::kOneBit || !Indexed(target->format))
        return BitBlt(target, source, nullptr, clip, xlate, &target_rect, &source_point, nullptr, nullptr, nullptr,
                      kRopSourceCopy);
    // Offsets from target to source coordinates; the source's extent bounds the target rect.
    std::int64_t dx = static_cast<std::int64_t>(source_point.x) - target_rect.left;
    std::int64_t dy = static_cast<std::int64_t>(source_point.y) - target_rect.top;
    auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    Rect area = Intersect(target_rect, {0, 0, target->size.cx, target->size.cy});
    area = Intersect(area, {clamp(-dx), clamp(-dy), clamp(source->size.cx - dx), clamp(source->size.cy - dy)});
    if (area.Empty()) return true;
    if (!clip || clip->complexity == ClipComplexity::kTrivial) {
        CopyRect(target, source, xlate, area, dx, dy);
        return true;
    }
    Rect batch[20];
    for (std::size_t start = 0;;) {
        std::size_t n = EnumerateClip(*clip, start, batch);
        if (n == 0) break;
        for (std::size_t i = 0; i < n; ++i) {
            Rect part = Intersect(Intersect(batch[i], clip->bounds), area);
            if (!part.Empty()) CopyRect(target, source, xlate, part, dx, dy);
        }
        start += n;
    }
    return true;
}

}  // namespace k7::ddi
