// Frame picture outlines: quarter width Q and middle line M give the pointed shapes.
#include "editor/core/frame_picture.h"

#include <cmath>

namespace k7::editor {
namespace {

// Integer division: a rectangle 101 wide gives Q = 25, and one 30 high from top 10 gives M = 10 +
// 15 = 25.
int Quarter(const Rect& r) { return (r.right - r.left) / 4; }
int Middle(const Rect& r) { return r.top + (r.bottom - r.top) / 2; }

FramePicture Outline(Rect area, std::vector<Point> points) {
    FramePicture p;
    p.kind = FramePicture::Kind::Outline;
    p.area = area;
    p.outline = std::move(points);
    return p;
}

FramePicture Rounded(Rect area, Rect box) {
    FramePicture p;
    p.kind = FramePicture::Kind::RoundedBox;
    p.area = area;
    p.box = box;
    // The corner ellipse is 3/10 of the box width and 8/10 of its height, rounded to nearest: a 40
    // by 20 box gives 12 by 16.
    p.corner_width = static_cast<int>(std::lround((box.right - box.left) * 3 / 10.0));
    p.corner_height = static_cast<int>(std::lround((box.bottom - box.top) * 8 / 10.0));
    return p;
}

FramePicture Word(Rect area) {
    FramePicture p;
    p.kind = FramePicture::Kind::Word;
    p.area = area;
    return p;
}

// Five points with the first repeated at the end, so the polyline closes the rectangle.
std::vector<Point> Box(const Rect& r) {
    return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
}
// The left and right points sit on M, and the bottom edge runs 2 pixels above r.bottom.
std::vector<Point> Hexagon(const Rect& r, int q, int m) {
    return {{r.left, m},          {r.left + q, r.top},       {r.right - q, r.top}, {r.right, m},
            {r.right - q, r.bottom - 2}, {r.left + q, r.bottom - 2}, {r.left, m}};
}
std::vector<Point> PointLeft(const Rect& r, int q, int m) {
    return {{r.left, m}, {r.left + q, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left + q, r.bottom}, {r.left, m}};
}
std::vector<Point> PointRight(const Rect& r, int q, int m) {
    return {{r.left, r.top}, {r.right - q, r.top}, {r.right, m}, {r.right - q, r.bottom}, {r.left, r.bottom},
            {r.left, r.top}};
}

}  // namespace

FramePicture FieldFramePicture(int frame, Rect client) {
    // The unsigned cast turns a negative frame into a large value, so one test rejects both ends
    // and returns Kind::Nothing.
    if (static_cast<unsigned>(frame) > 5) return {};
    const Rect area = client.Shrunk(2);
    const int m = Middle(area);
    Rect r = area;
    switch (frame) {
        case 1: return Outline(area, Box(area.Shrunk(2)));
        // Cases 2 and 3 only move the top down 2 pixels and keep the other sides of area; case 3
        // still takes M from area, not from r.
        case 2: r.top += 2; return Rounded(area, r);
        case 3: r.top += 2; return Outline(area, Hexagon(r, Quarter(r), m));
        case 4: r = area.Shrunk(2); return Outline(area, PointLeft(r, Quarter(r), m));
        case 5: r = area.Shrunk(2); return Outline(area, PointRight(r, Quarter(r), m));
        default: return Word(area);
    }
}

FramePicture ListFramePicture(int frame, Rect item) {
    // Every shape here is built in the item shrunk once by 2, with Q and M from that rectangle,
    // while area stays the whole item (the word gets the shrunk one).
    if (static_cast<unsigned>(frame) > 5) return {};
    const Rect r = item.Shrunk(2);
    const int q = Quarter(r), m = Middle(r);
    switch (frame) {
        case 1: return Outline(item, Box(r));
        case 2: return Rounded(item, r);
        case 3: return Outline(item, Hexagon(r, q, m));
        case 4: return Outline(item, PointLeft(r, q, m));
        case 5: return Outline(item, PointRight(r, q, m));
        default: return Word(r);
    }
}

}  // namespace k7::editor
