// The printed piece of a page in millimetres: its length and width, where each character cell,
// line and frame sits, built on the length rule's measures.
#pragma once

#include "editor/core/length_rule.h"
#include "editor/core/page.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

// A box on the piece: x along the piece from where it starts, y across it from its top edge.
struct PieceBox {
    double x, y, width, height;
    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
};

// One character: its cell and its bytes in the line.
struct CharCell {
    PieceBox box;
    std::size_t offset, length;
    bool turned;  // a quarter turn anticlockwise: its top towards the start of the piece
};

struct LineGeometry {
    LineParts parts;    // the length rule's measures of the line
    double total;       // lead + parts.text + trail: the rule's total
    double lead, trail; // allowances before and after the text along the line
    double start;       // the text's first edge: x for "Hor/Hor" and "Vert/Vert", y for "Vert/Hor"
                        // (whose first character is at the far edge, the line reading upwards)
    bool fits;          // the rule's verdict; cells past the room the piece leaves are left out
    std::vector<CharCell> cells;
};

struct PieceGeometry {
    double length;            // along the tube: the set length, or for "Automatic" the longer line's total
    double width;             // across: the medium's when known, else what the lettering needs
    bool width_from_medium;
    std::int32_t direction;   // PrintDirection
    std::int32_t frame;       // PrintFrame, 0 none
    PieceBox frame_box;       // the frame's outline (meaningful when frame is 1..5)
    std::int32_t repeat;      // RepeatPrint: identical pieces that follow one another
    bool blank;               // no lettering: the page is not sent
    std::vector<LineGeometry> lines;  // the printed lines: one, or two with LineCount 1
};

// The piece of one page. medium_width is the width across of the chosen medium in mm.
PieceGeometry GeometryOf(const CPageObj& page, const platform::CodePage& cp,
                         std::optional<double> medium_width = std::nullopt);

}  // namespace k7::editor
