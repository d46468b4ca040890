// Format Setting dialog: controls laid out as in the design, each action handed to the model.
#include "editor/ui/format_dialog.h"

#include "editor/core/strings.h"
#include "editor/ui/codepage_text.h"
#include "editor/ui/frame_list.h"
#include "editor/ui/up_down_edit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace k7::editor::ui {
namespace {

// Fills the list with count texts taken from consecutive string ids, so an item's index is its
// offset from first_id; the model's choices are these indices. For example,
// TextList(kIdPrintDirection, 3) holds ids kIdPrintDirection to kIdPrintDirection + 2 at indices 0
// to 2.
QComboBox* TextList(int first_id, int count, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (int v = 0; v < count; ++v) box->addItem(Utf8(text::ById(first_id + v)));
    return box;
}

// Puts a model value into a list without emitting any of its signals. A value outside the list,
// such as -1, or 5 in a five-item list, clears the selection instead of being clamped.
void Show(QComboBox* box, int value, bool enabled) {
    QSignalBlocker block(box);
    box->setCurrentIndex(value >= 0 && value < box->count() ? value : -1);
    box->setEnabled(enabled);
}

}  // namespace

FormatSettingDialog::FormatSettingDialog(std::unique_ptr<FormatDialogModel> model, MessageSink& messages,
                                         QWidget* parent)
    : QDialog(parent), model_(std::move(model)), messages_(messages) {
    // Build must come first: Sync writes into the controls that Build creates.
    Build();
    Sync();
}

FormatSettingDialog::~FormatSettingDialog() = default;

void FormatSettingDialog::Build() {
    setWindowTitle(Utf8(model_->Title()));
    orientation_ = TextList(text::kIdPrintDirection, 3, this);
    frame_ = new FrameComboBox(this);
    // The two radio buttons take ids kIdCutLength and the one after it. Their group ids 0 and 1
    // match the set_length values that Sync compares against.
    automatic_ = new QRadioButton(Utf8(text::ById(text::kIdCutLength)), this);
    specify_ = new QRadioButton(Utf8(text::ById(text::kIdCutLength + 1)), this);
    set_length_group_ = new QButtonGroup(this);
    set_length_group_->addButton(automatic_, 0);
    set_length_group_->addButton(specify_, 1);
    set_length_ = new UpDownEdit(this);
    // Three digits are enough for the stepping range of 8 to 150 used below.
    set_length_->SetDigitsOnly(true);
    set_length_->SetMaxLength(3);
    alignment_ = TextList(text::kIdLettering, 5, this);
    character_size_ = TextList(text::kIdCharacterSize, 6, this);
    character_space_ = TextList(text::kIdCharacterSpacing, 3, this);
    lines_ = TextList(text::kIdLineCount, 2, this);
    continuous_ = new UpDownEdit(this);
    continuous_->SetDigitsOnly(true);
    continuous_->SetMaxLength(3);
    apply_ = new QCheckBox(Utf8(text::kApplyToCurrentOnly), this);

    auto* form = new QGridLayout;
    // Each label is parented to the dialog, so the dialog owns it once the layout is installed.
    auto label = [this](std::string_view text) { return new QLabel(Utf8(text), this); };
    form->addWidget(label(text::kDisplayLabels[0]), 0, 0);
    form->addWidget(orientation_, 0, 1, 1, 2);
    form->addWidget(label(text::kDisplayLabels[1]), 1, 0);
    form->addWidget(frame_, 1, 1, 1, 2);
    auto* length_box = new QGroupBox(Utf8(text::kDisplayLabels[2]), this);
    auto* length_layout = new QGridLayout(length_box);
    length_layout->addWidget(automatic_, 0, 0);
    length_layout->addWidget(specify_, 1, 0);
    length_layout->addWidget(set_length_, 1, 1);
    length_layout->addWidget(label(text::kSetLengthRange), 1, 2);
    form->addWidget(length_box, 2, 0, 1, 3);
    form->addWidget(label(text::kDisplayLabels[3]), 3, 0);
    form->addWidget(alignment_, 3, 1, 1, 2);
    form->addWidget(label(text::kDisplayLabels[4]), 4, 0);
    form->addWidget(character_size_, 4, 1, 1, 2);
    form->addWidget(label(text::kDisplayLabels[5]), 5, 0);
    form->addWidget(character_space_, 5, 1, 1, 2);
    form->addWidget(label(text::kDisplayLabels[6]), 6, 0);
    form->addWidget(lines_, 6, 1, 1, 2);
    form->addWidget(label(text::kGridHeaders[4]), 7, 0);
    form->addWidget(continuous_, 7, 1);
    form->addWidget(label(text::kContinuousRange), 7, 2);
    form->addWidget(apply_, 8, 0, 1, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Utf8(text::kOkButton));
    buttons->button(QDialogButtonBox::Cancel)->setText(Utf8(text::kCancelButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &FormatSettingDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FormatSettingDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Binds a list's activated signal, which fires only on a user choice, to a model member
    // function. The bool that function returns reaches Act, and every choice ends in a full Sync.
    auto on_list = [this](QComboBox* box, bool (FormatDialogModel::*choose)(int)) {
        connect(box, &QComboBox::activated, this, [this, choose](int v) { Act((*model_.*choose)(v)); });
    };
    on_list(orientation_, &FormatDialogModel::ChooseOrientation);
    on_list(frame_, &FormatDialogModel::ChooseFrame);
    on_list(alignment_, &FormatDialogModel::ChooseAlignment);
    on_list(character_size_, &FormatDialogModel::ChooseCharacterSize);
    on_list(character_space_, &FormatDialogModel::ChooseCharacterSpace);
    on_list(lines_, &FormatDialogModel::ChooseLines);
    // idClicked gives 0 for Automatic and 1 for Specify, the ids assigned in the group above.
    connect(set_length_group_, &QButtonGroup::idClicked, this,
            [this](int id) { Act(model_->ChooseSetLength(id)); });
    // Typed text goes to the model as UTF-8, and the model decides whether to take it. The Sync
    // that follows may rewrite the edit with the model's text.
    connect(set_length_, &UpDownEdit::Edited, this,
            [this](const QString& t) { Act(model_->EditSetLength(ToUtf8(t))); });
    connect(continuous_, &UpDownEdit::Edited, this,
            [this](const QString& t) { Act(model_->EditContinuous(ToUtf8(t))); });
    // An up-down step turns the current text into a stepped number, bounded by 8 and 150. It then
    // hands that number to the model as text, along the same path as typed input.
    set_length_->SetStepHandler([this](int steps) {
        Act(model_->EditSetLength(std::to_string(SteppedValue(set_length_->Text(), steps, 8, 150))));
    });
    continuous_->SetStepHandler([this](int steps) {
        Act(model_->EditContinuous(std::to_string(SteppedValue(continuous_->Text(), steps, 1, 100))));
    });
    // toggled also fires on setChecked, which is why Sync blocks this box's signals while it sets
    // it.
    connect(apply_, &QCheckBox::toggled, this, [this](bool on) { Act(model_->TickApplyToCurrentOnly(on)); });
}

// The result is ignored: whether the model took the action or refused it, all controls are
// rewritten from the model. syncing_ stops a signal raised while Sync writes the controls from
// starting a second Sync.
void FormatSettingDialog::Act(bool) {
    // A refused action leaves the model as it was; showing it puts the controls back.
    if (!syncing_) Sync();
}

void FormatSettingDialog::Sync() {
    syncing_ = true;
    const FormatControls& c = model_->Controls();
    Show(orientation_, c.orientation, true);
    Show(frame_, c.frame, true);
    {
        // An exclusive group cannot have every button unchecked. Exclusivity is turned off while
        // both buttons are set, so a set_length other than 0 or 1, for example -1, leaves both
        // unchecked. It is turned back on afterwards.
        QSignalBlocker block(set_length_group_);
        set_length_group_->setExclusive(false);
        automatic_->setChecked(c.set_length == 0);
        specify_->setChecked(c.set_length == 1);
        set_length_group_->setExclusive(true);
    }
    // The edit's text and enabled state come from the model.
    set_length_->SetText(Utf8(c.set_length_text));
    set_length_->setEnabled(c.set_length_edit_enabled);
    Show(alignment_, c.alignment, c.alignment_enabled);
    Show(character_size_, c.character_size, true);
    Show(character_space_, c.character_space, c.character_space_enabled);
    Show(lines_, c.lines, c.lines_enabled);
    continuous_->SetText(Utf8(c.continuous_text));
    continuous_->setEnabled(c.continuous_enabled);
    {
        QSignalBlocker block(apply_);
        apply_->setChecked(c.apply_to_current_only);
        // The model decides whether the box is shown at all, as well as whether it is ticked.
        apply_->setVisible(c.apply_box_shown);
    }
    syncing_ = false;
}

// The model's checks run first, and any refusal is reported through messages_. Sync runs whether
// they pass or not, so the controls show whatever state Ok left. The dialog closes only when the
// checks pass.
void FormatSettingDialog::accept() {
    bool ok = model_->Ok(messages_);
    Sync();
    if (ok) QDialog::accept();
}

}  // namespace k7::editor::ui
