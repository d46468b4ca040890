// An edit with an up-down control whose text, not a position, is the value: clicks are
// handed to a step handler, and the edit may take digits only.
#pragma once

#include <QAbstractSpinBox>

#include <functional>

namespace k7::editor::ui {

class UpDownEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit UpDownEdit(QWidget* parent = nullptr);

    // Called with the number of steps of an up (positive) or down (negative) click.
    void SetStepHandler(std::function<void(int)> handler) { handler_ = std::move(handler); }
    void SetDigitsOnly(bool digits_only) { digits_only_ = digits_only; }
    void SetMaxLength(int length);
    QString Text() const;
    // Replaces the text without reporting it as an edit.
    void SetText(const QString& text);
    void SelectAllText();

    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    // The user changed the text.
    void Edited(const QString& text);

protected:
    StepEnabled stepEnabled() const override;

private:
    std::function<void(int)> handler_;
    bool digits_only_ = false;
};

// The number an up-down click leaves in a digits edit: the text's value (the low end when it
// is not a number) moved by steps and kept within min..max.
int SteppedValue(const QString& text, int steps, int min, int max);

}  // namespace k7::editor::ui
