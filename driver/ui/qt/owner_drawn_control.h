// A control its dialog's procedure draws: painting asks whoever is installed to draw it.
#pragma once

#include <QFrame>

#include <functional>

namespace k7::ui::qt {

class OwnerDrawnControl : public QFrame {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&)>;

    explicit OwnerDrawnControl(QSize size, QWidget* parent = nullptr);
    void SetPainter(Painter painter) { painter_ = std::move(painter); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
};

}  // namespace k7::ui::qt
