// The Numbering dialog window over its model: mode, start and end edits with up-down
// controls, padding, and the OK checks.
#pragma once

#include "editor/core/messages.h"
#include "editor/core/numbering_model.h"

#include <QDialog>

class QComboBox;

namespace k7::editor::ui {

class UpDownEdit;

class NumberingDialog : public QDialog {
    Q_OBJECT
public:
    NumberingDialog(int digits, const platform::CodePage& cp, MessageSink& messages, QWidget* parent = nullptr);

    const NumberingModel& Model() const { return model_; }
    void accept() override;

    QComboBox* Mode() const { return mode_; }
    UpDownEdit* Start() const { return start_; }
    UpDownEdit* End() const { return end_; }
    QComboBox* Padding() const { return padding_; }

private:
    void Sync();
    void Edited(UpDownEdit* edit, bool start, const QString& text);

    NumberingModel model_;
    const platform::CodePage& cp_;
    MessageSink& messages_;
    QComboBox* mode_;
    UpDownEdit* start_;
    UpDownEdit* end_;
    QComboBox* padding_;
};

}  // namespace k7::editor::ui
