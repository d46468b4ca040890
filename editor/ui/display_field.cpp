// Painting of the display fields and the frame pictures.
#include "editor/ui/display_field.h"

#include "editor/core/strings.h"
#include "editor/ui/codepage_text.h"

#include <QPainter>
#include <QPolygon>

namespace k7::editor::ui {
namespace {

// Our rectangles keep right and bottom as the far edge, as the drawing arithmetic expects.
QRect ToQRect(const Rect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

}  // namespace

// Inverse of ToQRect: QRect's right() and bottom() are inclusive, so QRect(0,0,100,30) becomes
// {0,0,100,30}.
Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

void PaintFramePicture(QPainter& painter, const FramePicture& picture, const QColor& pen_color, const QColor& fill,
                       Qt::Alignment word_alignment) {
    // Saved and restored so the pen and brush set here do not stay on the caller's painter.
    painter.save();
    painter.setPen(QPen(pen_color, 1));
    switch (picture.kind) {
        case FramePicture::Kind::Outline: {
            QPolygon line;
            for (const Point& p : picture.outline) line << QPoint(p.x, p.y);
            painter.drawPolyline(line);
            break;
        }
        case FramePicture::Kind::RoundedBox: {
            // Only the rounded box is filled; drawPolyline never fills.
            painter.setBrush(fill);
            const Rect& b = picture.box;
            painter.drawRoundedRect(QRect(b.left, b.top, b.right - b.left, b.bottom - b.top),
                                    picture.corner_width / 2.0, picture.corner_height / 2.0);
            break;
        }
        case FramePicture::Kind::Word:
            // Vertical centring is always added to the caller's horizontal alignment, on one line.
            painter.drawText(ToQRect(picture.area), static_cast<int>(word_alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                             Utf8(text::kFrameNone));
            break;
        case FramePicture::Kind::Nothing: break;
    }
    painter.restore();
}

DisplayField::DisplayField(const QString& text, QWidget* parent) : QFrame(parent), text_(text) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void DisplayField::SetText(const QString& text) {
    // An unchanged text causes no repaint.
    if (text == text_) return;
    text_ = text;
    update();
}

QSize DisplayField::sizeHint() const {
    // Wide enough for a sample text plus frame and padding; one text line plus 10 pixels high.
    return {fontMetrics().horizontalAdvance(QStringLiteral("Vert/Vert char")) + 12, fontMetrics().height() + 10};
}

void DisplayField::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The 2-pixel inset keeps the sunken frame QFrame just painted visible.
    QRect r = rect().adjusted(2, 2, -2, -2);
    painter.fillRect(r, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text_);
}

FramePictureField::FramePictureField(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void FramePictureField::SetFrame(int frame) {
    // Same value, no repaint.
    if (frame == frame_) return;
    frame_ = frame;
    update();
}

QSize FramePictureField::sizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("Vert/Vert char")) + 12, fontMetrics().height() + 10};
}

void FramePictureField::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // Built from the current size on every paint, so the picture follows resizes; for Nothing only
    // the frame is drawn.
    FramePicture picture = FieldFramePicture(frame_, ToRect(rect()));
    if (picture.kind == FramePicture::Kind::Nothing) return;
    QPainter painter(this);
    // White goes only under the picture's area, not the whole field.
    painter.fillRect(ToQRect(picture.area), Qt::white);
    PaintFramePicture(painter, picture, Qt::black, Qt::white, Qt::AlignHCenter);
}

}  // namespace k7::editor::ui
