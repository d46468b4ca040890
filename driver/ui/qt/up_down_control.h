// A spin control beside its buddy edit: two arrow buttons that step the number in the edit
// within a range, as the platform's up-down control does.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace k7::ui::qt {

class UpDownControl : public QWidget {
    Q_OBJECT
public:
    UpDownControl(QLineEdit* buddy, QWidget* parent = nullptr);

    QLineEdit* Buddy() const { return buddy_; }
    // Sets the range and the position (kept within it) and writes the position into the edit.
    void Set(int low, int high, int position);
    int Position() const { return position_; }
    // One step up (positive) or down from the number in the edit, or from the position when
    // the edit holds none.
    void Step(int steps);

signals:
    // The user stepped the number; the edit has its new text.
    void Stepped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int low_ = 0, high_ = 0, position_ = 0;
};

}  // namespace k7::ui::qt
