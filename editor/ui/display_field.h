// The self-drawn fields above the grid: a text field and the frame picture field, and the
// painter of a frame picture shared with the frame list.
#pragma once

#include "editor/core/frame_picture.h"

#include <QColor>
#include <QFrame>
#include <QString>

class QPainter;

namespace k7::editor::ui {

// Draws a frame picture: outlines and the rounded box with a one-pixel pen of pen_color, the
// rounded box filled with fill, the word "None" in pen_color with the given alignment.
void PaintFramePicture(QPainter& painter, const FramePicture& picture, const QColor& pen_color, const QColor& fill,
                       Qt::Alignment word_alignment);

// Black text centred on one line on white, 2 pixels inside the control.
class DisplayField : public QFrame {
    Q_OBJECT
public:
    explicit DisplayField(const QString& text, QWidget* parent = nullptr);
    QString Text() const { return text_; }
    void SetText(const QString& text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

// The current page's frame drawn as its picture; nothing at all for a value outside 0..5.
class FramePictureField : public QFrame {
    Q_OBJECT
public:
    explicit FramePictureField(QWidget* parent = nullptr);
    int Frame() const { return frame_; }
    void SetFrame(int frame);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int frame_ = 0;
};

Rect ToRect(const QRect& r);

}  // namespace k7::editor::ui
