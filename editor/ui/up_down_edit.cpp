// Up-down edit over the spin box frame.
#include "editor/ui/up_down_edit.h"

#include <QLineEdit>

#include <algorithm>

namespace k7::editor::ui {

// The Edited signal is forwarded from the line edit's textEdited, which fires for user typing but
// not for setText.
UpDownEdit::UpDownEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    connect(lineEdit(), &QLineEdit::textEdited, this, &UpDownEdit::Edited);
}

// Zero or a negative length restores 32767, the line edit's own default limit.
void UpDownEdit::SetMaxLength(int length) { lineEdit()->setMaxLength(length > 0 ? length : 32767); }

QString UpDownEdit::Text() const { return lineEdit()->text(); }

void UpDownEdit::SetText(const QString& text) {
    // Skipping unchanged text keeps the caret and selection where the user left them.
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void UpDownEdit::SelectAllText() { lineEdit()->selectAll(); }

// The click changes no stored value; the handler alone decides the new text.
void UpDownEdit::stepBy(int steps) {
    if (handler_) handler_(steps);
}

QSize UpDownEdit::sizeHint() const {
    // Room for four characters beside the arrows; the base class sizes by a value range.
    QSize hint = QAbstractSpinBox::sizeHint();
    // The width is the larger of the base hint and four zeros plus 36 pixels.
    return {std::max(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 36), hint.height()};
}

// Empty input counts as acceptable, since there is nothing to check. Any non-digit makes the input
// Invalid, so that keystroke is refused.
QValidator::State UpDownEdit::validate(QString& input, int&) const {
    if (!digits_only_) return QValidator::Acceptable;
    return std::all_of(input.begin(), input.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })
               ? QValidator::Acceptable
               : QValidator::Invalid;
}

// Both arrows are active only while the edit is enabled and a handler is set.
QAbstractSpinBox::StepEnabled UpDownEdit::stepEnabled() const {
    return isEnabled() && handler_ ? (StepUpEnabled | StepDownEnabled) : StepNone;
}

// For example, with the range 1..10: "abc" stepped +1 gives 2, "15" stepped −1 is first clamped to
// 10 and gives 9, and "7" stepped +5 is capped at 10.
int SteppedValue(const QString& text, int steps, int min, int max) {
    bool ok = false;
    int value = text.toInt(&ok);
    return std::clamp((ok ? std::clamp(value, min, max) : min) + steps, min, max);
}

}  // namespace k7::editor::ui
