// The spin control's arrows, keys and range.
#include "driver/ui/qt/up_down_control.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace k7::ui::qt {

// The arrow buttons are children of this widget, stacked with no margins or spacing. The edit
// itself is only watched through an event filter.
UpDownControl::UpDownControl(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), buddy_(buddy), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Up steps by 1 and down by -1. Auto-repeat keeps clicking while a button is held, and NoFocus
    // leaves the keyboard focus in the edit.
    for (auto [button, arrow, steps] : {std::tuple{up_, Qt::UpArrow, 1}, std::tuple{down_, Qt::DownArrow, -1}}) {
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
        layout->addWidget(button);
        // Copies the tuple's step into the lambda, so each button keeps its own direction.
        connect(button, &QToolButton::clicked, this, [this, steps = steps] { Step(steps); });
    }
    // Without this filter, the Up and Down keys typed in the edit would not step.
    buddy_->installEventFilter(this);
}

// Bounds given in either order are sorted: Set(10, 1, 20) gives the range 1..10 and position 10.
void UpDownControl::Set(int low, int high, int position) {
    low_ = std::min(low, high);
    high_ = std::max(low, high);
    position_ = std::clamp(position, low_, high_);
    buddy_->setText(QString::number(position_));
}

void UpDownControl::Step(int steps) {
    bool ok = false;
    const int shown = buddy_->text().trimmed().toInt(&ok);
    // A number typed in the edit wins over the stored position, clamped first. With range 0..5,
    // edit text "9" and step +1, from is 5 and the position stays 5. Text such as "abc" falls back
    // to position_.
    const int from = ok ? std::clamp(shown, low_, high_) : position_;
    position_ = std::clamp(from + steps, low_, high_);
    buddy_->setText(QString::number(position_));
    emit Stepped();
}

// The arrow keys in the edit step as the buttons do.
bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Returning true consumes the key, so the edit never sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The arrows work only while the edit does.
void UpDownControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Follows the enabled state after the base class has handled the change.
    if (event->type() == QEvent::EnabledChange) {
        up_->setEnabled(isEnabled());
        down_->setEnabled(isEnabled());
    }
}

}  // namespace k7::ui::qt
