// BDF parsing: the font's ascent, and for each character its code, advance, bounding box and
// bitmap rows in hexadecimal.
#include "tools/k7driver/bdf_font.h"

#include <algorithm>
#include <charconv>

namespace k7::tool {
namespace {

// Splits only on spaces, tabs and carriage returns, so lines ending in CRLF parse too. A run of
// separators yields no empty words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a decimal int32. Empty text, trailing characters such as "12x", or values
// out of range give nullopt. A leading '-' is accepted.
std::optional<std::int32_t> Int(std::string_view word) {
    std::int32_t v = 0;
    auto [end, err] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (err != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return v;
}

// Returns -1 for any other character, so the caller can reject the row.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::vector<ddi::Glyph> BitmapFont::Layout(std::string_view text, ddi::Point at) const {
    std::vector<ddi::Glyph> out;
    // The pen and baseline are kept in 64 bits, so the sums do not overflow before each origin is
    // narrowed to int32.
    std::int64_t pen = at.x;
    // `at` is the line's top-left corner, so the baseline lies `ascent` rows below it.
    const std::int64_t baseline = static_cast<std::int64_t>(at.y) + ascent;
    // Iterating as unsigned char maps bytes 128 to 255 to those codes rather than to negative
    // numbers.
    for (unsigned char c : text) {
        auto it = glyphs.find(c);
        // A byte with no glyph is skipped and does not move the pen.
        if (it == glyphs.end()) continue;
        const FontGlyph& g = it->second;
        if (g.size.cx > 0 && g.size.cy > 0) {
            ddi::Glyph placed;
            // A glyph's top is the baseline minus its bottom offset minus its height. With ascent
            // 7 and at.y 0, a glyph 7 high with offset.y 0 starts at y 0, and one 3 high with
            // offset.y -1 starts at 7 + 1 - 3 = 5.
            placed.origin = {static_cast<std::int32_t>(pen + g.offset.x),
                             static_cast<std::int32_t>(baseline - g.offset.y - g.size.cy)};
            placed.size = g.size;
            placed.bits = g.bits;
            out.push_back(std::move(placed));
        }
        // A glyph with zero width or height, such as a blank space, is not emitted but still
        // advances the pen.
        pen += g.advance;
    }
    return out;
}

std::optional<BitmapFont> ParseBdf(std::string_view text, std::string* error) {
    BitmapFont font;
    std::optional<std::int32_t> property_ascent;
    std::optional<std::int64_t> box_ascent;
    bool started = false;
    bool ended = false;
    FontGlyph glyph;
    std::int64_t code = -1;         // none
    std::int32_t bitmap_rows = -1;  // rows still to read, -1 outside a bitmap
    bool in_char = false;
    std::size_t line_number = 0;
    // Writes the message prefixed with the current line number and returns nullopt, which converts
    // to the function's optional return type.
    auto fail = [&](const std::string& what) {
        *error = "line " + std::to_string(line_number) + ": " + what;
        return std::nullopt;
    };
    std::size_t pos = 0;
    // Parsing stops at ENDFONT, and anything after it is ignored.
    while (pos < text.size() && !ended) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_number;
        const auto w = Words(line);
        // Blank lines are skipped everywhere, even between bitmap rows.
        if (w.empty()) continue;
        if (!started) {
            // Only the first word of the first non-blank line is checked; the version after
            // STARTFONT is not read.
            if (w[0] != "STARTFONT") return fail("a BDF font starts with STARTFONT");
            started = true;
            continue;
        }
        if (bitmap_rows > 0) {
            // One row: its bytes in hexadecimal, as many as the width needs.
            const std::size_t row_bytes = (static_cast<std::size_t>(glyph.size.cx) + 7) / 8;
            // Only the first word is read, and hex digits beyond the bytes the width needs are
            // ignored.
            if (w[0].size() < 2 * row_bytes) return fail("a bitmap row is shorter than the glyph's width");
            for (std::size_t i = 0; i < row_bytes; ++i) {
                const int high = HexDigit(w[0][2 * i]);
                const int low = HexDigit(w[0][2 * i + 1]);
                if (high < 0 || low < 0) return fail("a bitmap row is not hexadecimal");
                glyph.bits.push_back(static_cast<std::uint8_t>(high << 4 | low));
            }
            --bitmap_rows;
            continue;
        }
        const std::string_view key = w[0];
        // Keywords not listed here, and listed ones with the wrong number of words, are ignored.
        if (key == "FONT_ASCENT" && w.size() == 2) {
            auto v = Int(w[1]);
            if (!v || *v < 0 || *v > kMaxGlyphSide) return fail("FONT_ASCENT needs a number from 0 to 256");
            property_ascent = *v;
        } else if (key == "FONTBOUNDINGBOX" && w.size() == 5) {
            auto h = Int(w[2]);
            auto y = Int(w[4]);
            if (!h || !y) return fail("FONTBOUNDINGBOX needs four numbers");
            // The box ascent is the height plus the y offset. For FONTBOUNDINGBOX 5 7 0 -1 it is 7
            // + (-1) = 6. It is used only when FONT_ASCENT is absent.
            box_ascent = static_cast<std::int64_t>(*h) + *y;
        } else if (key == "STARTCHAR") {
            in_char = true;
            // STARTCHAR starts a fresh glyph even if the previous character never reached ENDCHAR.
            glyph = {};
            code = -1;
        } else if (key == "ENCODING" && in_char && w.size() >= 2) {
            auto v = Int(w[1]);
            // An encoding that is negative or not a number becomes -1, so the glyph is dropped at
            // ENDCHAR.
            code = v && *v >= 0 ? *v : -1;
        } else if (key == "DWIDTH" && in_char && w.size() >= 2) {
            auto v = Int(w[1]);
            if (!v || *v < -kMaxGlyphSide || *v > kMaxGlyphSide) return fail("DWIDTH needs a number from -256 to 256");
            glyph.advance = *v;
        } else if (key == "BBX" && in_char && w.size() == 5) {
            auto cx = Int(w[1]), cy = Int(w[2]), x = Int(w[3]), y = Int(w[4]);
            if (!cx || !cy || !x || !y || *cx < 0 || *cy < 0 || *cx > kMaxGlyphSide || *cy > kMaxGlyphSide ||
                *x < -kMaxGlyphSide || *x > kMaxGlyphSide || *y < -kMaxGlyphSide || *y > kMaxGlyphSide)
                return fail("BBX needs a width and height of 0 to 256 and offsets of -256 to 256");
            glyph.size = {*cx, *cy};
            glyph.offset = {*x, *y};
        } else if (key == "BITMAP" && in_char) {
            // Expects as many rows as the BBX height set before it. A height of 0 expects no rows.
            bitmap_rows = glyph.size.cy;
        } else if (key == "ENDCHAR" && in_char) {
            if (bitmap_rows > 0) return fail("the bitmap has fewer rows than the glyph's height");
            // Only glyphs with a code are kept. A repeated code replaces the earlier glyph.
            if (code >= 0) font.glyphs[static_cast<std::uint32_t>(code)] = std::move(glyph);
            glyph = {};
            in_char = false;
            bitmap_rows = -1;
        } else if (key == "ENDFONT") {
            ended = true;
        }
    }
    // A file that ends before ENDFONT fails, and the message carries the last line's number.
    if (!started || !ended) return fail("the font has no ENDFONT");
    font.ascent = property_ascent
                      ? *property_ascent
                      : static_cast<std::int32_t>(std::clamp<std::int64_t>(box_ascent.value_or(0), 0, kMaxGlyphSide));
    return font;
}

}  // namespace k7::tool
