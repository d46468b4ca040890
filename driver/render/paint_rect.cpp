// Gray pattern fills of rectangles and clip regions in the one-bit page bitmap.
#include "driver/render/paint_rect.h"

#include "driver/ddi/engine/engine.h"
#include "driver/render/gray_pattern.h"

#include <algorithm>
#include <array>

namespace k7::render {

void CfgPaintRect(DeviceState& d, InclusiveRect r, std::uint8_t gray) {
    const ddi::SurfaceObject* bitmap = d.bitmap_view;
    // Only a one-bit bitmap view is painted; with any other format the call does nothing.
    if (!bitmap || !bitmap->bits || bitmap->format != ddi::BitmapFormat::kOneBit) return;
    const Band& band = d.bands[static_cast<std::size_t>(d.current_band)];
    // Within the band and the bitmap on every side.
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    // The stride limit keeps the last byte column inside the row even when the stride is smaller
    // than the width suggests.
    r.right = std::min({r.right, band.width - 1, bitmap->size.cx - 1, bitmap->stride * 8 - 1});
    r.bottom = std::min({r.bottom, band.height - 1, bitmap->size.cy - 1});
    if (r.right < r.left || r.bottom < r.top) return;

    std::array<std::uint8_t, kGrayPatternSize> built;
    // When the copied pattern slot exists, the gray's prebuilt 32 bytes are read from it.
    // Otherwise the same pattern is built on the stack from pattern_a.
    const std::uint8_t* pattern = CfgGetSysBufferPtr(d, kSlotPatternsCopy);
    if (pattern) {
        pattern += static_cast<std::size_t>(gray) * kGrayPatternSize;
    } else {
        CfgMakePhysPat(built, gray, d.pub.pattern_a, d.pub.pattern_a_type);
        pattern = built.data();
    }
    const std::int32_t first = r.left / 8;
    const std::int32_t last = r.right / 8;
    // The two masks keep only the dots inside the rectangle. For example, left 11 gives first = 1
    // and left_mask = 0x1F (dots 11 to 15), and right 20 gives last = 2 and right_mask = 0xF8
    // (dots 16 to 20). When first equals last, both masks apply to the one byte.
    const auto left_mask = static_cast<std::uint8_t>(0xFF >> (r.left % 8));
    const auto right_mask = static_cast<std::uint8_t>(0xFF << (7 - r.right % 8));
    for (std::int32_t y = r.top; y <= r.bottom; ++y) {
        // The pattern repeats every 16 rows and every 16 dots, so the row picks pattern word y %
        // 16 and the byte column's parity picks its byte.
        const std::uint8_t* word = pattern + 2 * (y % 16);
        std::uint8_t* row = bitmap->bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap->stride);
        for (std::int32_t c = first; c <= last; ++c) {
            const std::uint8_t fill = word[c % 2];
            std::uint8_t mask = 0xFF;
            if (c == first) mask &= left_mask;
            if (c == last) mask &= right_mask;
            // Bits outside the mask keep their old value.
            row[c] = static_cast<std::uint8_t>((fill & mask) | (row[c] & ~mask));
        }
    }
}

void PaintClipRegion(DeviceState& d, const ddi::ClipObject& clip, const ddi::Rect& within, std::uint8_t gray) {
    auto fill = [&](const ddi::Rect& r) {
        const ddi::Rect part{std::max(r.left, within.left), std::max(r.top, within.top),
                             std::min(r.right, within.right), std::min(r.bottom, within.bottom)};
        // Clip rectangles exclude their right and bottom edges, so one is subtracted to make the
        // inclusive rectangle CfgPaintRect expects.
        if (!part.Empty()) CfgPaintRect(d, {part.left, part.top, part.right - 1, part.bottom - 1}, gray);
    };
    if (clip.complexity == ddi::ClipComplexity::kRect) {
        fill(clip.bounds);
        return;
    }
    std::array<ddi::Rect, 20> batch;
    for (std::size_t start = 0;;) {
        // Each call returns up to 20 rectangles starting at index `start`. A return of zero ends
        // the loop, and each rectangle is cut to the clip bounds and then to `within`.
        const std::size_t n = ddi::EnumerateClip(clip, start, batch);
        if (n == 0) break;
        for (std::size_t i = 0; i < n; ++i) {
            const ddi::Rect& r = batch[i];
            fill({std::max(r.left, clip.bounds.left), std::max(r.top, clip.bounds.top),
                  std::min(r.right, clip.bounds.right), std::min(r.bottom, clip.bounds.bottom)});
        }
        start += n;
    }
}

}  // namespace k7::render
