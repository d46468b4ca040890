// Geometry of the six frame pictures, for the form's frame field and the frame list items.
#pragma once

#include <vector>

namespace k7::editor {

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};
struct Rect {
    int left, top, right, bottom;
    bool operator==(const Rect&) const = default;
    Rect Shrunk(int by) const { return {left + by, top + by, right - by, bottom - by}; }
};

// What to draw for one frame value inside a rectangle.
struct FramePicture {
    enum class Kind { Nothing, Word, Outline, RoundedBox };
    Kind kind = Kind::Nothing;
    Rect area{};                 // white field (form) or the rectangle the shape was built in
    std::vector<Point> outline;  // Outline: closed polyline, one-pixel pen
    Rect box{};                  // RoundedBox: its rectangle, filled with the background
    int corner_width = 0;        // RoundedBox: the corner ellipse
    int corner_height = 0;
};

// The form's frame field: the control's client rectangle in, drawn 2 pixels inside it.
// A value outside 0..5 draws nothing at all. 0 is the word "None" centred in `area`.
FramePicture FieldFramePicture(int frame, Rect client);
// A frame list item: the item rectangle in. Outside 0..5 nothing; 0 is the word "None" on
// the left of `area`.
FramePicture ListFramePicture(int frame, Rect item);

}  // namespace k7::editor
