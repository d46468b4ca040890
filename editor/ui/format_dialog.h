// The Format Setting dialog window over its toolkit-free model: lists, the frame pictures,
// the set length and Continuous edits with up-down controls, and the title by mode.
#pragma once

#include "editor/core/format_dialog.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;

namespace k7::editor::ui {

class FrameComboBox;
class UpDownEdit;

class FormatSettingDialog : public QDialog {
    Q_OBJECT
public:
    // Takes the model as opened by the caller; messages show the OK button's refusals.
    FormatSettingDialog(std::unique_ptr<FormatDialogModel> model, MessageSink& messages, QWidget* parent = nullptr);
    ~FormatSettingDialog() override;

    FormatDialogModel& Model() { return *model_; }
    // The OK button: the model's checks; closes with OK when they pass.
    void accept() override;

    QComboBox* Orientation() const { return orientation_; }
    FrameComboBox* Frame() const { return frame_; }
    QRadioButton* Automatic() const { return automatic_; }
    QRadioButton* Specify() const { return specify_; }
    UpDownEdit* SetLength() const { return set_length_; }
    QComboBox* Alignment() const { return alignment_; }
    QComboBox* CharacterSize() const { return character_size_; }
    QComboBox* CharacterSpace() const { return character_space_; }
    QComboBox* Lines() const { return lines_; }
    UpDownEdit* Continuous() const { return continuous_; }
    QCheckBox* ApplyToCurrentOnly() const { return apply_; }

private:
    void Build();
    // Every control shows the model's state.
    void Sync();
    void Act(bool done);

    std::unique_ptr<FormatDialogModel> model_;
    MessageSink& messages_;
    QComboBox* orientation_ = nullptr;
    FrameComboBox* frame_ = nullptr;
    QButtonGroup* set_length_group_ = nullptr;
    QRadioButton* automatic_ = nullptr;
    QRadioButton* specify_ = nullptr;
    UpDownEdit* set_length_ = nullptr;
    QComboBox* alignment_ = nullptr;
    QComboBox* character_size_ = nullptr;
    QComboBox* character_space_ = nullptr;
    QComboBox* lines_ = nullptr;
    UpDownEdit* continuous_ = nullptr;
    QCheckBox* apply_ = nullptr;
    bool syncing_ = false;
};

}  // namespace k7::editor::ui
