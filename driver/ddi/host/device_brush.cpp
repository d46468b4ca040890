// Brushes of a device: solid palette colours, the driver's dither cells, the engine's own
// halftone cells, and the driver's realisation on request.
#include "driver/ddi/engine/colour_map.h"
#include "driver/ddi/host/host.h"

namespace k7::ddi {
namespace {

// Results of the driver's dither: it made the cell, or the engine halftones.
constexpr std::uint32_t kDriverDithered = 1;
// This is also the result assumed when the driver has no dither hook or its cell size is unusable.
constexpr std::uint32_t kEngineHalftones = 2;
// A device graphics-caps bit: when set, realisation asks the driver to dither the colour instead
// of sending a plain pattern request.
constexpr std::uint32_t kDitherOnRealize = 0x200000;
// Largest dither cell the engine takes from a driver.
constexpr std::uint16_t kMaxCell = 64;

// The driver's cell: rows of whole 32-bit words, pixels of the device's format.
void CellPattern(const std::vector<std::uint32_t>& words, Size cell, bool one_bit, BrushObject& brush) {
    // Each row is padded to whole 32-bit words: a 10-pixel cell takes (10 + 31) / 32 × 4 = 4 bytes
    // per one-bit row and (80 + 31) / 32 × 4 = 12 per eight-bit row. byte(i) reads the words low
    // byte first.
    const std::size_t row_bytes = static_cast<std::size_t>((cell.cx * (one_bit ? 1 : 8) + 31) / 32 * 4);
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4))); };
    brush.pattern_size = cell;
    brush.pattern.resize(static_cast<std::size_t>(cell.cx) * static_cast<std::size_t>(cell.cy));
    std::uint32_t* pixel = brush.pattern.data();
    for (std::int32_t y = 0; y < cell.cy; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * row_bytes;
        if (!one_bit) {
            for (std::int32_t x = 0; x < cell.cx; ++x) *pixel++ = byte(row + static_cast<std::size_t>(x));
            continue;
        }
        for (std::int32_t x = 0; x < cell.cx; x += 8) {
            const std::uint8_t eight = byte(row + static_cast<std::size_t>(x) / 8);
            // In one-bit rows the most significant bit is the leftmost pixel, and the last byte
            // stops at the cell's width.
            for (std::int32_t k = 0; k < 8 && x + k < cell.cx; ++k) *pixel++ = (eight >> (7 - k)) & 1;
        }
    }
}

}  // namespace

// Returns the driver's cell only when the driver reports it dithered. There is no cell without a
// hook, with a non-positive size, or with a side above 64.
std::optional<std::vector<std::uint32_t>> Device::DitherCell(std::uint32_t colour) const {
    const bool one_bit = dev_info_.dither_format == kDitherFormatOneBit;
    const Size cell{dev_info_.dither_cx, dev_info_.dither_cy};
    auto dither = driver_.Get<FunctionIndex::kDitherColor>();
    if (!dither || cell.cx <= 0 || cell.cy <= 0 || cell.cx > kMaxCell || cell.cy > kMaxCell) return std::nullopt;
    std::vector<std::uint32_t> words(static_cast<std::size_t>((cell.cx * (one_bit ? 1 : 8) + 31) / 32 * cell.cy), 0);
    if (dither(driver_device_, 0, colour & 0xFFFFFF, words.data()) != kDriverDithered) return std::nullopt;
    BrushObject brush;
    CellPattern(words, cell, one_bit, brush);
    return brush.pattern;
}

// Four cases are tried in order: an exact palette entry becomes a solid index, then the driver's
// dither cell, then the engine's own halftone cell, and for any other result the nearest device
// colour as a solid.
BrushObject Device::ColourBrush(std::uint32_t colour) const {
    colour &= 0xFFFFFF;
    BrushObject brush;
    const std::vector<std::uint32_t> palette = PaletteColours(dev_info_.palette);
    for (std::uint32_t i = 0; i < palette.size(); ++i) {
        if ((palette[i] & 0xFFFFFF) == colour) {
            brush.solid_colour = i;
            return brush;
        }
    }
    const bool one_bit = dev_info_.dither_format == kDitherFormatOneBit;
    ColourTranslation xlate;
    xlate.target_palette = palette;
    const TargetColours device_colours(one_bit ? BitmapFormat::kOneBit : BitmapFormat::kEightBit, &xlate);

    const Size cell{dev_info_.dither_cx, dev_info_.dither_cy};
    auto dither = driver_.Get<FunctionIndex::kDitherColor>();
    std::uint32_t result = kEngineHalftones;
    std::vector<std::uint32_t> words;
    if (dither && cell.cx > 0 && cell.cy > 0 && cell.cx <= kMaxCell && cell.cy <= kMaxCell) {
        words.assign(static_cast<std::size_t>((cell.cx * (one_bit ? 1 : 8) + 31) / 32 * cell.cy), 0);
        result = dither(driver_device_, 0, colour, words.data());
    }
    if (result == kDriverDithered) {
        CellPattern(words, cell, one_bit, brush);
    } else if (result == kEngineHalftones) {
        // One-bit devices get a full halftone cell; eight-bit devices get a one-pixel pattern, the
        // halftone's value at (0, 0).
        const std::int32_t side = one_bit ? HalftoneCellSize(gdi_info_.halftone_pattern_size) : 1;
        const Halftone halftone(device_colours, gdi_info_.halftone_pattern_size, nullptr, Point{});
        brush.pattern_size = {side, side};
        for (std::int32_t y = 0; y < side; ++y) {
            for (std::int32_t x = 0; x < side; ++x) brush.pattern.push_back(halftone.At(x, y, colour));
        }
    } else {
        brush.solid_colour = device_colours.Nearest(colour);
        return brush;
    }
    // The driver is asked for its realisation when it first needs one.
    brush.realize = [this, colour](BrushObject& b) {
        auto realize = driver_.Get<FunctionIndex::kRealizeBrush>();
        if (!realize || !surface_) return;
        const bool on_realize = (dev_info_.graphics_caps & kDitherOnRealize) != 0;
        realize(&b, surface_, nullptr, nullptr, nullptr, on_realize ? kDitherColourRequest | colour : kPatternRequest);
    };
    return brush;
}

}  // namespace k7::ddi
