// The millimetre length rule: does a line of lettering fit its page's format.
#pragma once

#include "editor/core/page.h"

#include <string_view>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

// The measured extent of a line and the limit it must not pass, in millimetres.
struct LineMeasure {
    double total;  // text length plus allowances (the bare text length for "Vert/Hor char")
    double limit;  // the set length, 150 for "Automatic", 6 for "Vert/Hor char"
    bool Fits() const { return total <= limit; }
};

LineMeasure MeasureLine(const PageFormat& format, std::string_view line, const platform::CodePage& cp);

// The measures MeasureLine adds up, in millimetres: the character cell, the gap, the counts
// and the allowances before and after the text along the piece (both 0 for "Vert/Hor char").
struct LineParts {
    double width, height, gap;  // character cell and gap between neighbours (0 for "Vert/Hor char")
    int chars, rotated;         // N characters, K of them rotated symbols
    double text;                // L, the text's extent along its line
    double margin;              // the left margin ("Left Nmm"), 0 when centred
    double frame;               // the frame's allowance
    double fixed;               // the line's allowance plus the centring allowance
    double limit;
};
LineParts MeasureLineParts(const PageFormat& format, std::string_view line, const platform::CodePage& cp);
// Whether the character starting at pos is one of the symbols that stand upright in a turned line.
bool IsRotatedSymbol(std::string_view line, std::size_t pos, const platform::CodePage& cp);

// Whether line 0 (FirstLine) or 1 (SecondLine) of the page fits its format.
bool LineFits(const CPageObj& page, int line, const platform::CodePage& cp);
// Removes characters from the end of the line (a double-byte character whole) until it fits
// or is empty.
void TruncateLineToFit(CPageObj& page, int line, const platform::CodePage& cp);

// Character height in mm by CharacterSize (3 for a value outside 0..5).
double CharacterHeight(std::int32_t character_size);
// The extent along the piece of a "Vert/Hor char" page: margin, one or two character heights,
// frame and allowances, in millimetres.
double VertHorExtent(const PageFormat& format);
// The shortest set length "Vert/Hor char" allows with this format's size, lines, margin
// and frame: at least 8 mm.
int MinimumVertHorLength(const PageFormat& format);
// A format can be applied only when a line holding the single character "1" fits it.
bool AcceptsSingleCharacter(const PageFormat& format, const platform::CodePage& cp);

}  // namespace k7::editor
