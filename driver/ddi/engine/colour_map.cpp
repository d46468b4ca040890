// Target palettes, nearest colours, halftone cells and the colour adjustment curve.
#include "driver/ddi/engine/colour_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace k7::ddi {
namespace {

// Sums the squared difference of each component; colours differing by 10 in every component are
// 300 apart.
std::uint32_t Distance(std::uint32_t a, std::uint32_t b) {
    auto d = [](std::uint32_t x, std::uint32_t y) {
        std::int32_t v = static_cast<std::int32_t>(x) - static_cast<std::int32_t>(y);
        return static_cast<std::uint32_t>(v * v);
    };
    return d(Red(a), Red(b)) + d(Green(a), Green(b)) + d(Blue(a), Blue(b));
}

// Only exactly 256 entries with entry i equal to gray i in its low 24 bits count (entry 0x80 must
// be 0x808080); the top byte is ignored.
bool GrayRamp(const std::vector<std::uint32_t>& palette) {
    if (palette.size() != 256) return false;
    for (std::uint32_t i = 0; i < 256; ++i) {
        if ((palette[i] & 0xFFFFFF) != i * 0x010101) return false;
    }
    return true;
}

// A dispersed ordering of a 16 x 16 cell: each doubling of the cell interleaves four copies.
std::uint32_t DispersedRank(std::int32_t x, std::int32_t y) {
    std::uint32_t rank = 0;
    // Bit 0 of x and y sets the top two rank bits, so neighbours get far-apart ranks: (0,0) 0,
    // (1,1) 64, (1,0) 128, (0,1) 192. Only the low four bits count, so ranks run 0 to 255 and
    // repeat every 16 pixels.
    for (int bit = 3; bit >= 0; --bit) {
        std::uint32_t bx = (static_cast<std::uint32_t>(x) >> (3 - bit)) & 1;
        std::uint32_t by = (static_cast<std::uint32_t>(y) >> (3 - bit)) & 1;
        // Within each 2 x 2 block the order is top-left, bottom-right, top-right, bottom-left.
        std::uint32_t quadrant = bx ^ by ? (bx ? 2 : 3) : (bx ? 1 : 0);
        rank |= quadrant << (2 * bit);
    }
    return rank;
}

}  // namespace

TargetColours::TargetColours(BitmapFormat format, const ColourTranslation* xlate) : format_(format) {
    if (!Indexed(format)) {
        kind_ = Kind::kDirect;
        return;
    }
    // A translation's own target palette wins; otherwise one-bit targets get black and white and
    // others a 256-level gray ramp. The kind is chosen by content, so a supplied palette that is a
    // ramp also takes Nearest's arithmetic path.
    if (xlate && !xlate->target_palette.empty()) {
        palette_ = xlate->target_palette;
    } else if (format == BitmapFormat::kOneBit) {
        palette_ = {0x000000, 0xFFFFFF};
    } else {
        palette_.resize(256);
        for (std::uint32_t i = 0; i < 256; ++i) palette_[i] = i * 0x010101;
    }
    kind_ = GrayRamp(palette_) ? Kind::kGrayRamp : Kind::kPalette;
}

std::uint32_t TargetColours::ColourOf(std::uint32_t value) const {
    if (kind_ == Kind::kDirect) return value & 0xFFFFFF;
    // An index past the palette yields black.
    return value < palette_.size() ? palette_[value] & 0xFFFFFF : 0;
}

// Returns a target pixel value, not a colour: components summing to 62 give the ramp index (62 +
// 1) / 3 = 21, and a palette search keeps the first of equally near entries.
std::uint32_t TargetColours::Nearest(std::uint32_t colour) const {
    switch (kind_) {
        case Kind::kDirect:
            return format_ == BitmapFormat::kThirtyTwoBit ? (colour & 0xFFFFFF) | 0xFF000000 : colour & 0xFFFFFF;
        // The nearest gray of a ramp is the rounded mean of the components.
        case Kind::kGrayRamp:
            return (Red(colour) + Green(colour) + Blue(colour) + 1) / 3;
        case Kind::kPalette:
            break;
    }
    std::uint32_t best = 0;
    std::uint32_t best_distance = std::numeric_limits<std::uint32_t>::max();
    for (std::uint32_t i = 0; i < palette_.size(); ++i) {
        std::uint32_t d = Distance(colour, palette_[i]);
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

SourceColours::SourceColours(BitmapFormat source, const ColourTranslation* xlate, const TargetColours& target)
    : source_(source), xlate_(xlate), target_(target) {}

// A source index uses the translation's source palette when that palette is long enough; otherwise
// it is translated, or taken as is without a translation, and looked up in the target palette.
std::uint32_t SourceColours::ColourOf(std::uint32_t value) const {
    if (!Indexed(source_)) return value & 0xFFFFFF;
    if (xlate_ && value < xlate_->source_palette.size()) return xlate_->source_palette[value] & 0xFFFFFF;
    return target_.ColourOf(xlate_ ? xlate_->Translate(value) : value);
}

std::uint32_t SourceColours::ToTarget(std::uint32_t value) const {
    if (Indexed(source_) && Indexed(target_.Format())) return xlate_ ? xlate_->Translate(value) : value;
    return target_.Nearest(ColourOf(value));
}

// Clamps to 15 and rounds up to the next even size: 0 or 1 give 2, 7 gives 8, 8 gives 10, 14 and
// up give 16, so the cell never exceeds the 16 x 16 ordering.
std::int32_t HalftoneCellSize(std::uint32_t pattern_size) {
    return static_cast<std::int32_t>(2 * (std::min<std::uint32_t>(pattern_size, 15) / 2 + 1));
}

std::vector<std::uint8_t> HalftoneThresholds(std::int32_t cell) {
    const auto n = static_cast<std::size_t>(cell) * static_cast<std::size_t>(cell);
    // Rank the cell's pixels by their place in the 16 x 16 ordering.
    std::vector<std::pair<std::uint32_t, std::size_t>> order;
    for (std::int32_t y = 0; y < cell; ++y) {
        for (std::int32_t x = 0; x < cell; ++x)
            order.emplace_back(DispersedRank(x, y), static_cast<std::size_t>(y * cell + x));
    }
    std::sort(order.begin(), order.end());
    std::vector<std::uint8_t> thresholds(n);
    for (std::size_t rank = 0; rank < n; ++rank)
        thresholds[order[rank].second] = static_cast<std::uint8_t>(1 + rank * 255 / n);
    return thresholds;
}

std::array<std::uint8_t, 256> AdjustmentCurve(const ColourAdjustment* a) {
    std::array<std::uint8_t, 256> curve;
    for (int i = 0; i < 256; ++i) curve[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    if (!a) return curve;
    // The clamps keep white - black at least 0.2, so the stretch below never divides by zero;
    // black and white are in ten-thousandths, gamma is the mean of the three, contrast and
    // brightness in hundredths.
    const double black = std::clamp<int>(a->reference_black, 0, 4000) / 10000.0;
    const double white = std::clamp<int>(a->reference_white, 6000, 10000) / 10000.0;
    const double gamma = std::clamp((a->red_gamma + a->green_gamma + a->blue_gamma) / 3.0, 2500.0, 65000.0) / 10000.0;
    const double contrast = std::clamp<int>(a->contrast, -100, 100) / 100.0;
    const double brightness = std::clamp<int>(a->brightness, -100, 100) / 100.0;
    for (int i = 0; i < 256; ++i) {
        double v = std::clamp((i / 255.0 - black) / (white - black), 0.0, 1.0);
        v = std::pow(v, 1.0 / gamma);
        // With contrast 50 and nothing else changed, input 191 becomes (0.749 - 0.5) * 1.5 + 0.5 =
        // 0.874, output 223.
        v = (v - 0.5) * (1.0 + contrast) + 0.5 + brightness;
        v = std::clamp(v, 0.0, 1.0);
        if (a->flags & kAdjustNegative) v = 1.0 - v;
        curve[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(v * 255.0));
    }
    return curve;
}

Halftone::Halftone(const TargetColours& target, std::uint32_t pattern_size, const ColourAdjustment* adjustment,
                   Point origin)
    : target_(target),
      cell_(HalftoneCellSize(pattern_size)),
      thresholds_(HalftoneThresholds(cell_)),
      curve_(AdjustmentCurve(adjustment)),
      origin_(origin),
      dark_(target.Nearest(0x000000)),
      light_(target.Nearest(0xFFFFFF)) {}

std::uint32_t Halftone::At(std::int32_t x, std::int32_t y, std::uint32_t colour) const {
    const std::uint32_t gray = AdjustedGray(colour);
    // Targets with enough levels take the gray itself.
    if (target_.Format() != BitmapFormat::kOneBit) return target_.Nearest(gray * 0x010101);
    auto wrap = [this](std::int64_t v) { return static_cast<std::size_t>(((v % cell_) + cell_) % cell_); };
    // The wrap keeps positions left of the origin non-negative: with cell 4, one pixel left gives
    // 3. In a 2 x 2 cell, gray 100 is below the thresholds 128 and 192, so two of four pixels are
    // dark.
    const std::size_t cx = wrap(static_cast<std::int64_t>(x) - origin_.x);
    const std::size_t cy = wrap(static_cast<std::int64_t>(y) - origin_.y);
    return gray < thresholds_[cy * static_cast<std::size_t>(cell_) + cx] ? dark_ : light_;
}

}  // namespace k7::ddi
