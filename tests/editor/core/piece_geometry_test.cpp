// Piece geometry against the length rule over every format, both code pages, and a few
// placements worked by hand.
#include "editor/core/piece_geometry.h"

#include "editor/core/length_rule.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace k7::editor;
using k7::platform::CodePage;

namespace {

// Builds a page from a default-constructed CPageObj and sets only its two text lines. Every format
// field keeps its default, and the hand-worked cases below count on that: automatic length, no
// margin and no gaps.
CPageObj Page(std::string first, std::string second = {}) {
    CPageObj page;
    page.FirstLine = std::move(first);
    page.SecondLine = std::move(second);
    return page;
}

}  // namespace

// Every direction, frame, size, spacing, alignment, cut length and line count: the line's total
// is the rule's, the verdict is the rule's, the drawn cells are what truncation would keep, and
// the drawn text spans exactly the rule's text length.
TEST(PieceGeometry, AgreesWithTheLengthRuleOnEveryFormat) {
    // Code page 1252 counts every byte as one character, while 932 pairs a lead byte with its
    // trail. The same rule is therefore checked under two different character counts, as the "["
    // trail-byte text shows.
    const CodePage latin(1252), sjis(932);
    struct Text {
        const CodePage* cp;
        std::string line;
    } texts[] = {
        {&latin, ""},
        {&latin, "A"},
        {&latin, "A-B(C)"},
        {&latin, "\x81[\x81]"},           // four characters, two of them symbols
        {&latin, std::string(60, 'W')},
        {&sjis, "\x82\xA0\x81[A"},        // the trail byte '[' belongs to a double-byte character
        {&sjis, "[\x82\xA0]"},
        {&sjis, std::string(40, '\x88') + std::string(1, 'x')},
    };
    // Counts only the lines that fit and draw at least one cell. The check at the end proves the
    // loops reached the span assertions and did not skip all of them.
    int checked = 0;
    // The format loops give 3 × 6 × 6 × 3 × 5 × 4 × 2 = 12,960 formats; times 8 texts that is
    // 103,680 pages. Each range stops at the top value the send checks accept: direction 2, frame
    // 5, size 5, spacing 2 and lettering 4.
    for (int direction = 0; direction <= 2; ++direction)
        for (int frame = 0; frame <= 5; ++frame)
            for (int size = 0; size <= 5; ++size)
                for (int spacing = 0; spacing <= 2; ++spacing)
                    for (int lettering = 0; lettering <= 4; ++lettering)
                        for (int cut : {0, 8, 30, 150})
                            for (int lines = 0; lines <= 1; ++lines)
                                for (const Text& t : texts) {
                                    CPageObj page = Page(t.line, "ZZ");
                                    page.PrintDirection = direction;
                                    page.PrintFrame = frame;
                                    page.CharacterSize = size;
                                    page.CharacterSpacing = spacing;
                                    page.Lettering = lettering;
                                    // A cut of 0 means automatic length. CutLengthVal is still set
                                    // to 8, the smallest set length the send checks accept, so the
                                    // unused value stays in range.
                                    page.CutLength = cut != 0;
                                    page.CutLengthVal = cut != 0 ? cut : 8;
                                    page.LineCount = lines;
                                    PieceGeometry g = GeometryOf(page, *t.cp);
                                    // Gives one LineGeometry per printed line: LineCount 0 gives
                                    // one and LineCount 1 gives two.
                                    ASSERT_EQ(g.lines.size(), static_cast<std::size_t>(lines + 1));
                                    for (int i = 0; i <= lines; ++i) {
                                        // Names every loop value and the line's text, so a failing
                                        // assertion points to the exact combination among the
                                        // hundred thousand pages.
                                        auto where = [&] {
                                            return testing::Message()
                                                   << "direction " << direction << " frame " << frame << " size "
                                                   << size << " spacing " << spacing << " lettering " << lettering
                                                   << " cut " << cut << " line " << i << " cp " << t.cp->Number()
                                                   << " \"" << page.Line(i) << "\"";
                                        };
                                        const LineGeometry& line = g.lines[i];
                                        LineMeasure rule = MeasureLine(page, page.Line(i), *t.cp);
                                        ASSERT_EQ(line.total, rule.total) << where();
                                        ASSERT_EQ(line.fits, LineFits(page, i, *t.cp)) << where();
                                        // A line that does not fit must draw exactly what
                                        // TruncateLineToFit keeps. Truncation runs on a copy, so
                                        // page stays whole for the next line index.
                                        if (!line.fits) {
                                            CPageObj cut_page = page;
                                            TruncateLineToFit(cut_page, i, *t.cp);
                                            ASSERT_EQ(line.cells.size(), t.cp->CountChars(cut_page.Line(i))) << where();
                                            continue;
                                        }
                                        // A fitting line draws one cell per character. In code
                                        // page 932 a lead and trail pair gives one cell, not two.
                                        ASSERT_EQ(line.cells.size(), t.cp->CountChars(page.Line(i))) << where();
                                        if (line.cells.empty()) continue;
                                        // Direction 2 lays the text along y, across the piece; the
                                        // other directions lay it along x. low and high track the
                                        // leading and trailing edges on that axis.
                                        double low = 1e9, high = -1e9;
                                        for (const CharCell& cell : line.cells) {
                                            low = std::min(low, direction == 2 ? cell.box.y : cell.box.x);
                                            high = std::max(high,
                                                            direction == 2 ? cell.box.Bottom() : cell.box.Right());
                                        }
                                        // The comparison is exact. In the worked placement below,
                                        // "AB" with 1 mm gaps has cells at 5.5 and 9.5, each 3 mm
                                        // wide, so the span is 12.5 − 5.5 = 7.
                                        ASSERT_EQ(high - low, line.parts.text) << where();
                                        // Only the x extent is held to g.length. When the text
                                        // runs across the piece (direction 2), the length is not
                                        // its bound.
                                        if (direction != 2) {
                                            ASSERT_GE(low, 0.0) << where();
                                            ASSERT_LE(high, g.length) << where();
                                        }
                                        ++checked;
                                    }
                                }
    // Guards against a loop change that lets every line fall through the continue statements
    // unchecked.
    EXPECT_GT(checked, 10000);
}

TEST(PieceGeometry, PieceLengthAndWidth) {
    const CodePage latin(1252);
    struct Case {
        const char* what;
        PageFormat format;
        std::string first, second;
        double length, width;
    } cases[] = {
        // 3N + 4 of the longer line; one 3 mm line plus 1 mm at each edge
        {"automatic", {}, "ABC", "", 13, 5},
        {"automatic two lines: the longer", {0, 0, 3, 1, 0, 0, 8, 0, 1}, "AB", "ABCDE", 19, 3 + 1 + 3 + 2},
        {"second line not printed", {0, 0, 3, 0, 0, 0, 8, 0, 1}, "AB", "ABCDE", 10, 5},
        {"set length", {0, 1, 3, 0, 0, 1, 40, 2, 1}, "AB", "", 40, 5 + 3},
        {"vert/hor automatic: margin, heights, frame, allowance",
         {2, 1, 2, 1, 0, 0, 8, 1, 1}, "AB", "CD", 2 + 2 * 3 + 3 + 2, 6 + 2 + 3},
        {"vert/hor set length", {2, 0, 3, 0, 0, 1, 12, 0, 1}, "AB", "", 12, 8},
    };
    // Each case builds the page from its PageFormat through the constructor and then sets the
    // text. The expected length and width come only from that format and text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPageObj page(c.format);
        page.FirstLine = c.first;
        page.SecondLine = c.second;
        PieceGeometry g = GeometryOf(page, latin);
        EXPECT_EQ(g.length, c.length);
        EXPECT_EQ(g.width, c.width);
        // No medium width was passed, so the width must come from the lines and frame.
        EXPECT_FALSE(g.width_from_medium);
    }
    // With a third argument, the width is taken from it instead of from the lines, and
    // width_from_medium records that.
    PieceGeometry labelled = GeometryOf(Page("A"), latin, 9.0);
    EXPECT_EQ(labelled.width, 9.0);
    EXPECT_TRUE(labelled.width_from_medium);
}

// Placements worked by hand: left margin, centring, turned characters, upright symbols, the
// line across the piece and the frame round the lettering.
TEST(PieceGeometry, PlacesCellsAndFrame) {
    const CodePage latin(1252);
    CPageObj left = Page("AB");
    left.Lettering = 2;          // 3 mm margin
    left.PrintFrame = 1;         // 1.5 mm of frame before the text
    left.CharacterSpacing = 2;   // 1 mm gaps
    left.CutLength = 1;
    left.CutLengthVal = 30;
    PieceGeometry g = GeometryOf(left, latin);
    ASSERT_EQ(g.lines[0].cells.size(), 2u);
    EXPECT_EQ(g.lines[0].cells[0].box.x, 3 + 1.5 + 1);
    // The second cell moves on by one 3 mm character plus the 1 mm gap: 5.5 + 4 = 9.5.
    EXPECT_EQ(g.lines[0].cells[1].box.x, 3 + 1.5 + 1 + 3 + 1);
    // The frame starts 1.5 mm before the first cell: 5.5 − 1.5 = 4.
    EXPECT_EQ(g.frame_box.x, 3 + 1);
    // The frame width is the 7 mm text span plus 1.5 mm of frame on each side.
    EXPECT_EQ(g.frame_box.width, 7 + 3);
    EXPECT_EQ(g.frame_box.y, 1);

    CPageObj centred = Page("AB");
    centred.CutLength = 1;
    centred.CutLengthVal = 30;
    g = GeometryOf(centred, latin);
    // With no margin the text is centred along the 30 mm piece. Two 3 mm cells span 6 mm, and (30
    // − 6) / 2 = 12.
    EXPECT_EQ(g.lines[0].cells[0].box.x, 12);
    EXPECT_FALSE(g.lines[0].cells[0].turned);

    CPageObj turned = Page("A-");
    turned.PrintDirection = 1;
    turned.CharacterSize = 2;  // 1.5 wide, 3 high
    // Direction 1 turns letters, so the "A" box swaps to 3 × 1.5. The dash stays upright at 1.5
    // wide.
    g = GeometryOf(turned, latin);
    const CharCell& a = g.lines[0].cells[0];
    const CharCell& dash = g.lines[0].cells[1];
    EXPECT_TRUE(a.turned);
    EXPECT_EQ(a.box.width, 3.0);
    EXPECT_EQ(a.box.height, 1.5);
    EXPECT_FALSE(dash.turned);
    EXPECT_EQ(dash.box.width, 1.5);
    // The upright dash follows the turned letter with no gap, so the text runs 3 + 1.5 = 4.5. The
    // length adds the same 4 as the 3N + 4 rule.
    EXPECT_EQ(dash.box.x, a.box.Right());
    EXPECT_EQ(g.length, 4.5 + 4);

    CPageObj across = Page("ABC");  // 9 mm across: two characters fit the 6 mm
    across.PrintDirection = 2;
    g = GeometryOf(across, latin);
    EXPECT_FALSE(g.lines[0].fits);
    ASSERT_EQ(g.lines[0].cells.size(), 2u);
    EXPECT_TRUE(g.lines[0].cells[0].turned);
    EXPECT_EQ(g.lines[0].cells[0].box.y, 4);  // reads upwards from the far edge
    EXPECT_EQ(g.lines[0].cells[1].box.y, 1);
    EXPECT_EQ(g.lines[0].cells[0].box.x, 2);  // centred along the 7 mm piece: (7 - 3) / 2

    CPageObj across_left = Page("AB");
    across_left.PrintDirection = 2;
    across_left.Lettering = 2;  // 3 mm margin
    across_left.PrintFrame = 4;
    across_left.CutLength = 1;
    across_left.CutLengthVal = 20;
    g = GeometryOf(across_left, latin);
    // The same margin, frame and gap offsets as in the left case, now along the piece while the
    // cells run across it.
    EXPECT_EQ(g.lines[0].cells[0].box.x, 3 + 1.5 + 1);
    EXPECT_EQ(g.frame_box.x, 3 + 1);
    // The frame is one 3 mm cell thick plus 1.5 mm on each side. Its height at 194 is two cells (6
    // mm) plus 1.5 mm on each side.
    EXPECT_EQ(g.frame_box.width, 3 + 3);
    EXPECT_EQ(g.frame_box.y, 1);  // round both cells of the 11 mm wide piece: (11 - 6) / 2 - 1.5
    EXPECT_EQ(g.frame_box.height, 6 + 3);

    CPageObj blank = Page("");
    blank.RepeatPrint = 7;
    g = GeometryOf(blank, latin);
    // An empty line makes the piece blank, but its repeat count is still carried into the
    // geometry.
    EXPECT_TRUE(g.blank);
    EXPECT_EQ(g.repeat, 7);
}
