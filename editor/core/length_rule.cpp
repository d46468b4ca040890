// Length rule tables and measures.
#include "editor/core/length_rule.h"

#include "platform/codepage.h"

#include <algorithm>
#include <string_view>

namespace k7::editor {
namespace {

struct CharSize {
    double width, height;
};
// Character cells in mm, width then height, indexed by CharacterSize; kGaps is indexed by
// CharacterSpacing and kMargins by Lettering.
constexpr CharSize kSizes[] = {{1.0, 2.0}, {2.0, 2.0}, {1.5, 3.0}, {3.0, 3.0}, {3.0, 6.0}, {6.0, 6.0}};
constexpr CharSize kOtherSize{3.0, 3.0};
constexpr double kGaps[] = {0.0, 0.5, 1.0};
constexpr double kMargins[] = {0.0, 2.0, 3.0, 4.0, 5.0};
constexpr double kFrameAllowance = 3.0;
constexpr double kLineAllowance = 2.0;
constexpr double kCenteredAllowance = 2.0;
constexpr double kAutomaticLimit = 150.0;
constexpr double kVertHorLimit = 6.0;
constexpr std::string_view kRotatedSymbols = "{}[]()-+=<>";

// Table lookup that falls back to `other` for a negative or too large index, e.g. CharacterSpacing
// 3 gives a gap of 0.
template <typename T, std::size_t N>
T Pick(const T (&table)[N], std::int32_t index, T other) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : other;
}

}  // namespace

double CharacterHeight(std::int32_t character_size) { return Pick(kSizes, character_size, kOtherSize).height; }

bool IsRotatedSymbol(std::string_view line, std::size_t pos, const platform::CodePage& cp) {
    // Only single-byte characters are tested, so the bytes of a double-byte character never match
    // a symbol.
    return cp.CharLength(line, pos) == 1 && kRotatedSymbols.find(line[pos]) != std::string_view::npos;
}

LineParts MeasureLineParts(const PageFormat& f, std::string_view line, const platform::CodePage& cp) {
    CharSize size = Pick(kSizes, f.CharacterSize, kOtherSize);
    int n = 0, k = 0;
    for (std::size_t i = 0; i < line.size(); i += cp.CharLength(line, i)) {
        if (IsRotatedSymbol(line, i, cp)) ++k;
        ++n;
    }
    // PrintDirection 2 measures just N character widths against the 6 mm limit, with no gap or
    // allowances.
    if (f.PrintDirection == 2)
        return {size.width, size.height, 0.0, n, k, n * size.width, 0.0, 0.0, 0.0, kVertHorLimit};

    double gap = Pick(kGaps, f.CharacterSpacing, 0.0);
    double spaces = std::max(n - 1, 0) * gap;
    // PrintDirection 1 turns the line: ordinary characters take the cell height and rotated
    // symbols the width. Size 0 (1 by 2), gap 0.5, "A(B" gives 2*2 + 1 + 1.0 = 6 turned, otherwise
    // 3*1 + 1.0 = 4.
    double text = f.PrintDirection == 1 ? (n - k) * size.height + k * size.width + spaces : n * size.width + spaces;
    return {size.width,
            size.height,
            gap,
            n,
            k,
            text,
            Pick(kMargins, f.Lettering, 0.0),
            f.PrintFrame >= 1 && f.PrintFrame <= 5 ? kFrameAllowance : 0.0,
            kLineAllowance + (f.Lettering == 0 ? kCenteredAllowance : 0.0),
            f.CutLength == 1 ? static_cast<double>(f.CutLengthVal) : kAutomaticLimit};
}

LineMeasure MeasureLine(const PageFormat& f, std::string_view line, const platform::CodePage& cp) {
    LineParts p = MeasureLineParts(f, line, cp);
    return {p.text + p.margin + p.frame + p.fixed, p.limit};
}

bool LineFits(const CPageObj& page, int line, const platform::CodePage& cp) {
    return MeasureLine(page, page.Line(line), cp).Fits();
}

void TruncateLineToFit(CPageObj& page, int line, const platform::CodePage& cp) {
    std::string copy = page.Line(line);
    while (!copy.empty() && !MeasureLine(page, copy, cp).Fits()) copy.resize(cp.LastCharStart(copy));
    page.Line(line) = std::move(copy);
}

double VertHorExtent(const PageFormat& f) {
    // Any nonzero frame adds the allowance here. Lettering 0, size 4, LineCount 1, frame 2 gives 0
    // + 12 + 3 + 2 + 2 = 19.
    return Pick(kMargins, f.Lettering, 0.0) + CharacterHeight(f.CharacterSize) * (f.LineCount == 1 ? 2 : 1) +
           (f.PrintFrame != 0 ? kFrameAllowance : 0.0) + kLineAllowance + (f.Lettering == 0 ? kCenteredAllowance : 0.0);
}

// Truncates the extent and never goes below 8: Lettering 1, size 0, LineCount 0, frame 0 gives 2 +
// 2 + 2 = 6, so 8.
int MinimumVertHorLength(const PageFormat& f) { return std::max(8, static_cast<int>(VertHorExtent(f))); }

bool AcceptsSingleCharacter(const PageFormat& format, const platform::CodePage& cp) {
    return MeasureLine(format, "1", cp).Fits();
}

}  // namespace k7::editor
