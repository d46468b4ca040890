// Piece geometry: lines laid out along the piece (or across it for "Vert/Hor char") from the
// length rule's measures, so that a line's extent is exactly the total the rule compares.
#include "editor/core/piece_geometry.h"

#include "platform/codepage.h"

#include <algorithm>
#include <utility>

namespace k7::editor {
namespace {

// Room between the two lines and between the lettering and the piece's edges when no medium
// gives the width. These place the lines across the piece only; the rule measures along it.
constexpr double kLineSpacing = 1.0;
constexpr double kEdge = 1.0;

// Lays the cells of one line out from `start` along the line; `across` is the line's band.
// A cell past the room the piece leaves for text is left out.
void PlaceCells(LineGeometry& g, std::string_view text, const platform::CodePage& cp, bool along_x, double across,
                double band, std::int32_t direction) {
    const LineParts& p = g.parts;
    const double room = p.limit - (g.lead + g.trail);
    double at = 0.0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = cp.CharLength(text, i);
        // In a "Vert/Vert" line a character lies on its side, except the symbols that stay upright.
        bool upright_symbol = direction == 1 && IsRotatedSymbol(text, i, cp);
        bool sideways = direction == 1 && !upright_symbol;
        double along = sideways ? p.height : p.width;
        double thick = sideways ? p.width : p.height;
        if (at + along > room) break;
        double offset = (band - thick) / 2;
        PieceBox box = along_x ? PieceBox{g.start + at, across + offset, along, thick}
                               : PieceBox{across + offset, g.start + at, thick, along};
        g.cells.push_back({box, i, len, direction != 0 && !upright_symbol});
        at += along + p.gap;
        i += len;
    }
    // A line across the piece reads from the bottom edge up, so that with the piece held
    // upright, start at the top, the turned characters read from left to right.
    if (!along_x && !g.cells.empty()) {
        const double top = g.start, bottom = g.cells.back().box.Bottom();
        for (CharCell& cell : g.cells) cell.box.y = top + bottom - cell.box.Bottom();
    }
}

// The first and last edge of the drawn cells along the line; the start when none is drawn.
std::pair<double, double> Span(const LineGeometry& g, bool along_x) {
    double low = g.start, high = g.start;
    for (const CharCell& cell : g.cells) {
        low = std::min(low, along_x ? cell.box.x : cell.box.y);
        high = std::max(high, along_x ? cell.box.Right() : cell.box.Bottom());
    }
    return {low, high};
}

}  // namespace

PieceGeometry GeometryOf(const CPageObj& page, const platform::CodePage& cp, std::optional<double> medium_width) {
    PieceGeometry piece{};
    piece.direction = page.PrintDirection;
    piece.frame = page.PrintFrame >= 1 && page.PrintFrame <= 5 ? page.PrintFrame : 0;
    piece.repeat = page.RepeatPrint;
    piece.blank = !page.HoldsLettering();
    const int line_count = page.LineCount == 1 ? 2 : 1;
    const bool across = page.PrintDirection == 2;
    const bool centred = page.Lettering == 0;

    for (int i = 0; i < line_count; ++i) {
        LineGeometry g{};
        g.parts = MeasureLineParts(page, page.Line(i), cp);
        g.lead = g.parts.margin + (g.parts.frame + g.parts.fixed) / 2;
        g.trail = (g.parts.frame + g.parts.fixed) / 2;
        g.total = g.lead + g.parts.text + g.trail;
        g.fits = g.total <= g.parts.limit;
        piece.lines.push_back(std::move(g));
    }

    // Along the piece every direction has the allowances of a line along it; "Vert/Hor char"
    // measures its lines across the piece, so they are taken from the rule as for "Hor/Hor".
    PageFormat along = page;
    along.PrintDirection = 0;
    const LineParts allowances = MeasureLineParts(along, {}, cp);
    const double height = piece.lines[0].parts.height;
    const double frame = allowances.frame;
    if (page.CutLength == 1) {
        piece.length = page.CutLengthVal;
    } else if (across) {
        piece.length = VertHorExtent(page);
    } else {
        double longest = 0.0;
        for (const LineGeometry& g : piece.lines) longest = std::max(longest, g.total);
        piece.length = std::min(longest, piece.lines[0].parts.limit);  // a line past the limit is cut there
    }

    const double content = across ? line_count * height : line_count * height + (line_count - 1) * kLineSpacing;
    const double lettering_width = across ? piece.lines[0].parts.limit : content;
    piece.width_from_medium = medium_width.has_value();
    piece.width = medium_width.value_or(lettering_width + 2 * kEdge + frame);

    if (across) {
        const double lead = allowances.margin + (frame + allowances.fixed) / 2;
        const double x0 = centred ? (piece.length - content) / 2 : lead;
        for (int i = 0; i < line_count; ++i) {
            LineGeometry& g = piece.lines[i];
            g.start = (piece.width - std::min(g.parts.text, g.parts.limit)) / 2;
            PlaceCells(g, page.Line(i), cp, false, x0 + i * height, height, page.PrintDirection);
        }
        double top = piece.width, bottom = 0.0;
        for (const LineGeometry& g : piece.lines) {
            auto [low, high] = Span(g, false);
            top = std::min(top, low);
            bottom = std::max(bottom, high);
        }
        piece.frame_box = {x0 - frame / 2, top - frame / 2, content + frame, bottom - top + frame};
        return piece;
    }

    const double top0 = (piece.width - content) / 2;
    double left = piece.length, right = 0.0;
    for (int i = 0; i < line_count; ++i) {
        LineGeometry& g = piece.lines[i];
        g.start = centred && g.fits ? (piece.length - g.parts.text) / 2 : g.lead;
        PlaceCells(g, page.Line(i), cp, true, top0 + i * (height + kLineSpacing), height, page.PrintDirection);
        auto [low, high] = Span(g, true);
        left = std::min(left, low);
        right = std::max(right, high);
    }
    piece.frame_box = {left - frame / 2, top0 - frame / 2, right - left + frame, content + frame};
    return piece;
}

}  // namespace k7::editor
