// Bitmap fonts in the BDF text format (the subset that describes glyph bitmaps), and the
// glyph images of a line of text in such a font.
#pragma once

#include "driver/ddi/objects.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k7::tool {

struct FontGlyph {
    ddi::Size size;                  // bitmap width and height
    ddi::Point offset;               // left of the origin, and of the bitmap's bottom above the baseline
    std::int32_t advance = 0;        // pen movement to the next glyph
    std::vector<std::uint8_t> bits;  // rows of ceil(width / 8) bytes, bit 7 leftmost, set is ink
};

struct BitmapFont {
    std::int32_t ascent = 0;                    // rows above the baseline
    std::map<std::uint32_t, FontGlyph> glyphs;  // by character code

    // The glyphs of the text's bytes (characters without a glyph are skipped, space advances
    // by the font's space glyph), the line's top-left corner at `at`.
    std::vector<ddi::Glyph> Layout(std::string_view text, ddi::Point at) const;
};

// Fonts larger than this are refused before they are read.
inline constexpr std::uintmax_t kMaxFontFileBytes = 1u << 20;
// A glyph's bitmap is at most this many pixels wide and high.
inline constexpr std::int32_t kMaxGlyphSide = 256;

// nullopt with *error (and the line) for text that is not such a font.
std::optional<BitmapFont> ParseBdf(std::string_view text, std::string* error);

}  // namespace k7::tool
