// Owner-drawn control: a white face that the procedure draws on.
#include "driver/ui/qt/owner_drawn_control.h"

#include <QPainter>

namespace k7::ui::qt {

OwnerDrawnControl::OwnerDrawnControl(QSize size, QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // The fixed size is the face plus the frame on each side. With a 1-pixel frame, a 96 by 64
    // face gives a 98 by 66 control, so the installed painter gets exactly the requested face.
    setFixedSize(size + QSize(2 * frameWidth(), 2 * frameWidth()));
}

void OwnerDrawnControl::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        const QRect face = contentsRect();
        painter.fillRect(face, Qt::white);
        painter.translate(face.topLeft());
        painter.setClipRect(QRect(QPoint(0, 0), face.size()));
        if (painter_) painter_(painter);
    }
    QFrame::paintEvent(event);
}

}  // namespace k7::ui::qt
