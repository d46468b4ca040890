// Frame picture geometry and display field texts.
#include "editor/core/display_fields.h"
#include "editor/core/frame_picture.h"

#include <gtest/gtest.h>

using namespace k7::editor;
using Kind = FramePicture::Kind;

TEST(FramePicture, FieldShapes) {
    // Frame 1 is a rectangle inset 2 inside the area. Frame 3 is a hexagon whose points touch x 2
    // and 42 at M, with slants 10 wide. Frames 4 and 5 point left and right. Frame 0 draws the
    // word, and frames 6 and -1 draw nothing.
    const Rect client{0, 0, 44, 24};  // drawn inside 2..42 x 2..22, M = 12
    struct Case {
        int frame;
        Kind kind;
        std::vector<Point> outline;
    } cases[] = {
        {1, Kind::Outline, {{4, 4}, {40, 4}, {40, 20}, {4, 20}, {4, 4}}},
        {3, Kind::Outline, {{2, 12}, {12, 4}, {32, 4}, {42, 12}, {32, 20}, {12, 20}, {2, 12}}},
        {4, Kind::Outline, {{4, 12}, {13, 4}, {40, 4}, {40, 20}, {13, 20}, {4, 12}}},
        {5, Kind::Outline, {{4, 4}, {31, 4}, {40, 12}, {31, 20}, {4, 20}, {4, 4}}},
        {0, Kind::Word, {}},
        {6, Kind::Nothing, {}},
        {-1, Kind::Nothing, {}},
    };
    for (const Case& c : cases) {
        FramePicture p = FieldFramePicture(c.frame, client);
        EXPECT_EQ(p.kind, c.kind) << c.frame;
        EXPECT_EQ(p.outline, c.outline) << c.frame;
        if (c.kind != Kind::Nothing) {
            EXPECT_EQ(p.area, (Rect{2, 2, 42, 22})) << c.frame;
        }
    }
    FramePicture rounded = FieldFramePicture(2, client);
    EXPECT_EQ(rounded.kind, Kind::RoundedBox);
    // The rounded box starts at y 4, below the area's top at 2.
    EXPECT_EQ(rounded.box, (Rect{2, 4, 42, 22}));
    EXPECT_EQ(rounded.corner_width, 12);   // 40 * 3 / 10
    EXPECT_EQ(rounded.corner_height, 14);  // 18 * 8 / 10 = 14.4
}

TEST(FramePicture, ListItemShapes) {
    // Every shape is drawn inside the item inset by 2 on all sides.
    const Rect item{0, 10, 50, 30};  // inner 2..48 x 12..28, Q = 11, M = 20
    EXPECT_EQ(ListFramePicture(1, item).outline, (std::vector<Point>{{2, 12}, {48, 12}, {48, 28}, {2, 28}, {2, 12}}));
    EXPECT_EQ(ListFramePicture(3, item).outline,
              (std::vector<Point>{{2, 20}, {13, 12}, {37, 12}, {48, 20}, {37, 26}, {13, 26}, {2, 20}}));
    FramePicture rounded = ListFramePicture(2, item);
    EXPECT_EQ(rounded.box, (Rect{2, 12, 48, 28}));
    // These two values round to the nearest whole number: 13.8 gives 14 and 12.8 gives 13.
    EXPECT_EQ(rounded.corner_width, 14);  // 46 * 3 / 10 = 13.8
    EXPECT_EQ(rounded.corner_height, 13);  // 16 * 8 / 10 = 12.8
    EXPECT_EQ(ListFramePicture(0, item).kind, Kind::Word);
    EXPECT_EQ(ListFramePicture(0, item).area, (Rect{2, 12, 48, 28}));
    EXPECT_EQ(ListFramePicture(9, item).kind, Kind::Nothing);
}

// A value outside a field's list gives empty text rather than a fallback. The frame is passed
// through as a number, not as text.
TEST(DisplayFields, TextsByValue) {
    PageFormat f;
    DisplayTexts d = DisplayTextsOf(f);
    EXPECT_EQ(d.orientation, "Hor/Hor char");
    EXPECT_EQ(d.set_length, "Automatic");
    EXPECT_EQ(d.alignment, "Centered");
    EXPECT_EQ(d.character_size, "3mm Norm");
    EXPECT_EQ(d.character_space, "Narrow");
    EXPECT_EQ(d.lines, "1 Line");
    f = {2, 4, 5, 1, 2, 1, 25, 4, 7};
    d = DisplayTextsOf(f);
    EXPECT_EQ(d.orientation, "Vert/Hor char");
    EXPECT_EQ(d.frame, 4);
    EXPECT_EQ(d.set_length, "25mm");
    EXPECT_EQ(d.alignment, "Left 5mm");
    EXPECT_EQ(d.character_size, "6mm Norm");
    EXPECT_EQ(d.character_space, "Wide");
    EXPECT_EQ(d.lines, "2 Lines");
    f = {3, 0, 6, 2, -1, 2, 8, 5, 1};  // values only a file can hold
    d = DisplayTextsOf(f);
    EXPECT_EQ(d.orientation, "");
    EXPECT_EQ(d.set_length, "");
    EXPECT_EQ(d.alignment, "");
    EXPECT_EQ(d.character_size, "");
    EXPECT_EQ(d.character_space, "");
    EXPECT_EQ(d.lines, "");
}
