// Paths: both fill modes, flattened curves, one-pixel lines with their end points and
// styles, wide lines with joins and caps, line to, and shapes cut by clips and page edges.
#include "driver/ddi/engine/render.h"
#include "tests/driver/dots.h"

#include <cmath>

namespace k7::test {
namespace {

// Colour index 0. On the one-bit targets here, set to 0xFF first, it draws the dots that pictures
// show as #.
ddi::BrushObject Black() {
    ddi::BrushObject brush;
    brush.solid_colour = 0;
    return brush;
}

// Multiplies each point by 16, the scale the circle test also uses for pixels, so {5, 2} becomes
// {80, 32}. No point is flagged as a Bezier control.
ddi::PathObject::Figure Figure(std::initializer_list<std::pair<int, int>> points, bool closed = true) {
    ddi::PathObject::Figure figure;
    for (auto [x, y] : points) {
        figure.points.push_back({16 * x, 16 * y});
        figure.bezier.push_back(false);
    }
    figure.closed = closed;
    return figure;
}

// Fills a fresh one-bit target, all bits set first, with black. EXPECT is used rather than ASSERT
// because the helper returns a value.
Dots Filled(ddi::Size size, ddi::PathObject path, std::uint32_t mode, ddi::ClipObject* clip = nullptr) {
    TestBitmap target(size, ddi::BitmapFormat::kOneBit);
    target.FillBits(0xFF);
    ddi::BrushObject black = Black();
    EXPECT_TRUE(ddi::FillPath(target.Get(), &path, clip, &black, nullptr, ddi::kMixCopyPen, mode));
    return target.AllDots();
}

// Works like Filled but strokes with the given line attributes and no clip.
Dots Stroked(ddi::Size size, ddi::PathObject path, ddi::LineAttributes line) {
    TestBitmap target(size, ddi::BitmapFormat::kOneBit);
    target.FillBits(0xFF);
    ddi::BrushObject black = Black();
    EXPECT_TRUE(ddi::StrokePath(target.Get(), &path, nullptr, nullptr, &black, nullptr, &line, ddi::kMixCopyPen));
    return target.AllDots();
}

// In alternate mode the inner square is crossed twice from outside, so its inside is even and
// stays open whichever way it turns. In winding mode two squares turning the same way sum to 2 and
// fill, while the reversed inner one cancels the outer to 0.
TEST(Paths, AlternateLeavesNestedFiguresOpenWindingByDirection) {
    // Two squares turning the same way, then the inner one turning back.
    const auto outer = Figure({{0, 0}, {8, 0}, {8, 6}, {0, 6}});
    const auto inner = Figure({{2, 2}, {6, 2}, {6, 4}, {2, 4}});
    const auto inner_back = Figure({{2, 2}, {2, 4}, {6, 4}, {6, 2}});
    const Dots ring = Picture({"########", "########", "##....##", "##....##", "########", "########"});
    Dots solid = ring;
    for (auto& row : solid.rows) row = "########";
    EXPECT_TRUE(DotsEqual(ring, Filled({8, 6}, {{outer, inner}}, ddi::kFillAlternate)));
    EXPECT_TRUE(DotsEqual(solid, Filled({8, 6}, {{outer, inner}}, ddi::kFillWinding)));
    EXPECT_TRUE(DotsEqual(ring, Filled({8, 6}, {{outer, inner_back}}, ddi::kFillWinding)));
}

TEST(Paths, AStarShowsTheDifferenceOfTheModes) {
    // Each edge skips a point, so the edges cross and enclose the middle pentagon twice. There the
    // winding count is 2 and the crossing count is even.
    const auto star = Figure({{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}});
    const Dots alternate = Filled({20, 20}, {{star}}, ddi::kFillAlternate);
    const Dots winding = Filled({20, 20}, {{star}}, ddi::kFillWinding);
    // The centre belongs to the star only by winding; its points belong to both.
    EXPECT_FALSE(alternate.At(10, 10));
    EXPECT_TRUE(winding.At(10, 10));
    // Points near the five tips are enclosed once, so both modes fill them.
    for (auto [x, y] : {std::pair{10, 3}, {15, 17}, {2, 7}, {18, 7}, {5, 17}}) {
        EXPECT_TRUE(alternate.At(x, y)) << x << "," << y;
        EXPECT_TRUE(winding.At(x, y)) << x << "," << y;
    }
    EXPECT_GT(winding.Count(), alternate.Count());
}

TEST(Paths, CurvesAreFlattenedCloseToTheCircle) {
    // A circle of radius 20 around (25, 25) from four cubic segments.
    const double k = 20 * 0.5523;
    auto fix = [](double v) { return static_cast<std::int32_t>(std::lround(v * 16)); };
    ddi::PathObject::Figure circle;
    const double pts[13][2] = {{45, 25},    {45, 25 + k}, {25 + k, 45}, {25, 45},    {25 - k, 45}, {5, 25 + k}, {5, 25},
                               {5, 25 - k}, {25 - k, 5},  {25, 5},      {25 + k, 5}, {45, 25 - k}, {45, 25}};
    for (int i = 0; i < 13; ++i) {
        circle.points.push_back({fix(pts[i][0]), fix(pts[i][1])});
        // The first point is the start. The twelve after it are flagged Bezier and read in threes,
        // two controls and an end point each, giving four quarter arcs.
        circle.bezier.push_back(i > 0);
    }
    circle.closed = true;
    const Dots dots = Filled({50, 50}, {{circle}}, ddi::kFillAlternate);
    // A circle of radius 20 covers π × 400 ≈ 1257 pixels; 20 leaves room for the edge pixels.
    EXPECT_NEAR(dots.Count(), 3.14159 * 400, 20);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            const double d = std::hypot(x + 0.5 - 25, y + 0.5 - 25);
            // Pixels whose centres lie within 0.7 of the radius are not checked, since they may
            // fall either way.
            if (d < 19.3) {
                EXPECT_TRUE(dots.At(x, y)) << x << "," << y;
            } else if (d > 20.7) {
                EXPECT_FALSE(dots.At(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(Paths, OnePixelLinesLeaveOutTheirLastPoint) {
    // From (0,0) to (5,2) the line steps along x and draws (0,0), (1,0), (2,1), (3,1) and (4,2),
    // leaving out (5,2). From (0,0) to (1,4) it steps along y with x 0, 0, 1, 1.
    ddi::LineAttributes line;
    EXPECT_TRUE(DotsEqual(Picture({"##....", "..##..", "....#.", "......"}),
                          Stroked({6, 4}, {{Figure({{0, 0}, {5, 2}}, false)}}, line)));
    // A closed figure comes back to its first point, which is drawn once.
    EXPECT_TRUE(DotsEqual(Picture({"####", "#..#", "####", "...."}),
                          Stroked({4, 4}, {{Figure({{0, 0}, {3, 0}, {3, 2}, {0, 2}})}}, line)));
    // Steep lines step along y.
    EXPECT_TRUE(DotsEqual(Picture({"#..", "#..", ".#.", ".#.", "..."}),
                          Stroked({3, 5}, {{Figure({{0, 0}, {1, 4}}, false)}}, line)));
}

TEST(Paths, StylesRunAlongTheFigure) {
    ddi::LineAttributes dashed;
    // Two on, one off runs on across the corner. The gap falls on (8, 0), the next dash covers (8,
    // 1) and (8, 2), and the end point (8, 3) is left out.
    dashed.style = {2, 1};
    EXPECT_TRUE(DotsEqual(Picture({"##.##.##..", "........#.", "........#.", ".........."}),
                          Stroked({10, 4}, {{Figure({{0, 0}, {8, 0}, {8, 3}}, false)}}, dashed)));
    ddi::LineAttributes gap_first = dashed;
    // Starting with the gap turns the same lengths into two off then one on, with dots at 2, 5 and
    // 8.
    gap_first.flags = ddi::kLineStartGap;
    EXPECT_TRUE(DotsEqual(Picture({"..#..#..#."}), Stroked({10, 1}, {{Figure({{0, 0}, {10, 0}}, false)}}, gap_first)));
    ddi::LineAttributes alternate;
    alternate.flags = ddi::kLineAlternate;
    EXPECT_TRUE(DotsEqual(Picture({"#.#.#.#.#."}), Stroked({10, 1}, {{Figure({{0, 0}, {10, 0}}, false)}}, alternate)));
    // An odd number of lengths repeats with on and off swapped.
    ddi::LineAttributes odd;
    odd.style = {3};
    // The single length 3 repeats as three on, three off: dots 0–2 and 6–8.
    EXPECT_TRUE(DotsEqual(Picture({"###...###."}), Stroked({10, 1}, {{Figure({{0, 0}, {10, 0}}, false)}}, odd)));
}

TEST(Paths, WideLinesWithCapsAndJoins) {
    ddi::LineAttributes wide;
    // Width 4 centred on y 4 covers rows 2 to 5. The flat cap stops at the end points, giving dots
    // 3 to 8.
    wide.flags = ddi::kLineGeometric;
    wide.width = 4;
    wide.cap = ddi::LineCap::kFlat;
    const ddi::PathObject bar{{Figure({{3, 4}, {9, 4}}, false)}};
    EXPECT_TRUE(DotsEqual(Picture({"............", "............", "...######...", "...######...", "...######...",
                                   "...######...", "............", "............"}),
                          Stroked({12, 8}, bar, wide)));
    // Square caps reach half the width, 2, past each end: dots 1 to 10.
    wide.cap = ddi::LineCap::kSquare;
    EXPECT_TRUE(DotsEqual(Picture({"............", "............", ".##########.", ".##########.", ".##########.",
                                   ".##########.", "............", "............"}),
                          Stroked({12, 8}, bar, wide)));
    wide.cap = ddi::LineCap::kRound;
    const Dots round = Stroked({12, 8}, bar, wide);
    // The round cap adds (2, 3) before the start but leaves out (1, 2) and (10, 5), corners that
    // the square cap fills.
    EXPECT_TRUE(round.At(2, 3) && round.At(9, 4) && !round.At(1, 2) && !round.At(10, 5));

    // A right angle: the miter fills the outer corner (x and y 10 to 11), the bevel cuts it
    // diagonally, the round join rounds it.
    const ddi::PathObject corner{{Figure({{2, 10}, {10, 10}, {10, 2}}, false)}};
    wide.cap = ddi::LineCap::kFlat;
    wide.join = ddi::LineJoin::kMiter;
    const Dots miter = Stroked({14, 14}, corner, wide);
    // Crop(8, 8, 4, 4) takes x and y 8 to 11, where the horizontal and vertical strokes meet.
    EXPECT_TRUE(DotsEqual(Picture({"####", "####", "####", "####"}), miter.Crop(8, 8, 4, 4)));
    wide.join = ddi::LineJoin::kBevel;
    const Dots bevel = Stroked({14, 14}, corner, wide);
    EXPECT_TRUE(DotsEqual(Picture({"####", "####", "###.", "##.."}), bevel.Crop(8, 8, 4, 4)));
    wide.join = ddi::LineJoin::kRound;
    const Dots round_join = Stroked({14, 14}, corner, wide);
    EXPECT_TRUE(DotsEqual(Picture({"####", "####", "####", "###."}), round_join.Crop(8, 8, 4, 4)));
    // The counts order the joins: the miter fills the most of the corner and the bevel the least.
    EXPECT_GT(miter.Count(), round_join.Count());
    EXPECT_GT(round_join.Count(), bevel.Count());
    // A sharp turn beyond the miter limit is bevelled.
    wide.join = ddi::LineJoin::kMiter;
    // With the limit lowered to 1.2 the right angle goes past it, and the picture matches the
    // bevel dot for dot.
    wide.miter_limit = 1.2;
    EXPECT_TRUE(DotsEqual(bevel, Stroked({14, 14}, corner, wide)));
}

TEST(Paths, LineToAndMixes) {
    TestBitmap target({8, 3}, ddi::BitmapFormat::kOneBit);
    target.FillBits(0xFF);
    ddi::BrushObject black = Black();
    // From (7, 1) to (1, 1) the line runs right to left and its end x 1 is left out, giving dots 2
    // to 7.
    ASSERT_TRUE(ddi::LineTo(target.Get(), nullptr, &black, 7, 1, 1, 1, nullptr, ddi::kMixCopyPen));
    EXPECT_TRUE(DotsEqual(Picture({"........", "..######", "........"}), target.AllDots()));
    // Inverting the destination needs no brush.
    ASSERT_TRUE(ddi::LineTo(target.Get(), nullptr, nullptr, 0, 1, 4, 1, nullptr, 6 * 0x101));
    EXPECT_TRUE(DotsEqual(Picture({"........", "##..####", "........"}), target.AllDots()));
    // Far-away end points cost nothing beyond the target's width.
    ASSERT_TRUE(ddi::LineTo(target.Get(), nullptr, &black, -2000000000, 2, 2000000000, 2, nullptr, ddi::kMixCopyPen));
    EXPECT_TRUE(DotsEqual(Picture({"........", "##..####", "########"}), target.AllDots()));
}

TEST(Paths, ClipsAndNegativeCoordinates) {
    // A square reaching past the top-left edge, clipped to two rectangles.
    ddi::ClipObject clip{ddi::ClipComplexity::kComplex, {0, 0, 8, 6}, {{0, 0, 3, 2}, {5, 3, 8, 6}}};
    // The square covers pixels −4 to 6 across and −4 to 4 down, which is x 0–6, y 0–4 on the
    // target. The clip cuts that to x 0–2 of rows 0–1 and x 5–6 of rows 3–4.
    const ddi::PathObject square{{Figure({{-4, -4}, {7, -4}, {7, 5}, {-4, 5}})}};
    EXPECT_TRUE(DotsEqual(Picture({"###.....", "###.....", "........", ".....##.", ".....##.", "........"}),
                          Filled({8, 6}, square, ddi::kFillAlternate, &clip)));
    // Both points lie on one vertical line, so the closed figure has no area and fills nothing.
    const ddi::PathObject empty{{Figure({{1, 1}, {1, 5}}, true)}};
    EXPECT_EQ(Filled({8, 6}, empty, ddi::kFillAlternate).Count(), 0);
    TestBitmap target({8, 6}, ddi::BitmapFormat::kOneBit);
    ddi::BrushObject black = Black();
    ddi::PathObject path = square;
    // Cleared so the error checked is this call's own; fill mode 0 is what is refused.
    ddi::SetLastError(0);
    EXPECT_FALSE(ddi::FillPath(target.Get(), &path, nullptr, &black, nullptr, ddi::kMixCopyPen, 0));
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter);
}

}  // namespace
}  // namespace k7::test
