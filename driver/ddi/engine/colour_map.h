// Colour translation inside the engine's routines: the colour of a source pixel, the target
// pixel value nearest to a colour, and halftoning of colours into the target with the
// device's cell and a colour adjustment.
#pragma once

#include "driver/ddi/objects.h"

#include <array>
#include <cstdint>
#include <vector>

namespace k7::ddi {

inline std::uint32_t Red(std::uint32_t c) { return c & 0xFF; }
inline std::uint32_t Green(std::uint32_t c) { return (c >> 8) & 0xFF; }
inline std::uint32_t Blue(std::uint32_t c) { return (c >> 16) & 0xFF; }
inline std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

// Luminance 0 to 255 of a colour 0x00BBGGRR (weights 77, 150, 29 of 256).
inline std::uint32_t Luminance(std::uint32_t c) { return (77 * Red(c) + 150 * Green(c) + 29 * Blue(c) + 128) >> 8; }

// What a target takes: values of its format, and for indexed targets the colours of its
// indices (the translation's target palette, else black and white or 256 grays).
class TargetColours {
public:
    TargetColours(BitmapFormat format, const ColourTranslation* xlate);
    // The colour of a target pixel value.
    std::uint32_t ColourOf(std::uint32_t value) const;
    // The target value nearest to a colour (least squared distance of the three components;
    // the lowest index on a tie).
    std::uint32_t Nearest(std::uint32_t colour) const;
    BitmapFormat Format() const { return format_; }

private:
    enum class Kind { kDirect, kGrayRamp, kPalette };
    BitmapFormat format_;
    Kind kind_;
    std::vector<std::uint32_t> palette_;
};

// Source pixels as colours and as target values (colour on colour).
class SourceColours {
public:
    SourceColours(BitmapFormat source, const ColourTranslation* xlate, const TargetColours& target);
    // The colour 0x00BBGGRR of a source pixel value.
    std::uint32_t ColourOf(std::uint32_t value) const;
    // The target value of a source pixel: indices through the translation table, colours to
    // the nearest target value.
    std::uint32_t ToTarget(std::uint32_t value) const;

private:
    BitmapFormat source_;
    const ColourTranslation* xlate_;
    const TargetColours& target_;
};

// Halftoning: a colour's gray (after the colour adjustment) compared against a threshold
// cell laid from an origin; targets of more than one bit take the nearest value to the gray.
class Halftone {
public:
    Halftone(const TargetColours& target, std::uint32_t pattern_size, const ColourAdjustment* adjustment, Point origin);
    // The target value for a colour at target pixel x, y.
    std::uint32_t At(std::int32_t x, std::int32_t y, std::uint32_t colour) const;
    // The adjusted gray 0 to 255 of a colour.
    std::uint32_t AdjustedGray(std::uint32_t colour) const { return curve_[Luminance(colour)]; }

private:
    const TargetColours& target_;
    std::int32_t cell_;
    std::vector<std::uint8_t> thresholds_;  // 1 to 255: a gray below it is dark
    std::array<std::uint8_t, 256> curve_;
    Point origin_;
    std::uint32_t dark_ = 0;
    std::uint32_t light_ = 0;
};

// Side of the square halftone cell of a pattern size code: 2 x (code / 2 + 1), at most 16.
std::int32_t HalftoneCellSize(std::uint32_t pattern_size);
// Thresholds 1 to 255 of a cell, row by row: the cell's pixels darken in a dispersed order.
std::vector<std::uint8_t> HalftoneThresholds(std::int32_t cell);
// The gray curve of a colour adjustment: reference black and white, gamma, contrast,
// brightness and the negative flag; the identity for nullptr or the neutral record.
std::array<std::uint8_t, 256> AdjustmentCurve(const ColourAdjustment* adjustment);

inline constexpr std::uint16_t kAdjustNegative = 0x1;

}  // namespace k7::ddi
