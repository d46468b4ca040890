// Numbering dialog: every edit is rewritten in the model's normal form as it changes.
#include "editor/ui/numbering_dialog.h"

#include "editor/core/strings.h"
#include "editor/ui/codepage_text.h"
#include "editor/ui/up_down_edit.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace k7::editor::ui {

// Each combo is filled in the order of its model enumeration, because a chosen index is cast
// straight to NumberingMode or NumberingPadding; the model is the only state, and every handler
// below changes it and then calls Sync.
NumberingDialog::NumberingDialog(int digits, const platform::CodePage& cp, MessageSink& messages, QWidget* parent)
    : QDialog(parent), model_(digits, cp), cp_(cp), messages_(messages), mode_(new QComboBox(this)),
      start_(new UpDownEdit(this)), end_(new UpDownEdit(this)), padding_(new QComboBox(this)) {
    setWindowTitle(Utf8(text::kTitleNumbering));
    for (std::string_view m : text::kNumberingModes) mode_->addItem(Utf8(m));
    for (std::string_view p : text::kNumberingPaddings) padding_->addItem(Utf8(p));
    auto* form = new QFormLayout;
    form->addRow(Utf8(text::kNumberingModeLabel), mode_);
    form->addRow(Utf8(text::kStartValueLabel), start_);
    form->addRow(Utf8(text::kEndValueLabel), end_);
    form->addRow(Utf8(text::kPaddingLabel), padding_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Utf8(text::kOkButton));
    buttons->button(QDialogButtonBox::Cancel)->setText(Utf8(text::kCancelButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &NumberingDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NumberingDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // activated is raised only by the user's choice, so Sync setting the index never comes back
    // here; the blockers in Sync also stop currentIndexChanged.
    connect(mode_, &QComboBox::activated, this, [this](int m) {
        model_.SetMode(static_cast<NumberingMode>(m));
        Sync();
    });
    connect(padding_, &QComboBox::activated, this, [this](int p) {
        model_.SetPadding(static_cast<NumberingPadding>(p));
        Sync();
    });
    // Typed text and up-down steps take separate paths into the model, but each ends in Sync, so
    // the edits always show the model's normal form.
    connect(start_, &UpDownEdit::Edited, this, [this](const QString& t) { Edited(start_, true, t); });
    connect(end_, &UpDownEdit::Edited, this, [this](const QString& t) { Edited(end_, false, t); });
    start_->SetStepHandler([this](int steps) {
        model_.StepStart(steps);
        Sync();
    });
    end_->SetStepHandler([this](int steps) {
        model_.StepEnd(steps);
        Sync();
    });
    // The first Sync shows the model's starting values, enabling and length limit before the
    // dialog is shown.
    Sync();
}

// The edit's text is turned into code-page bytes; when FromUtf8 gives nothing, the UTF-8 bytes are
// passed on unchanged and the model decides what to keep.
void NumberingDialog::Edited(UpDownEdit* edit, bool start, const QString& text) {
    std::string utf8 = ToUtf8(text);
    std::string bytes = cp_.FromUtf8(utf8).value_or(utf8);
    NumberingModel::EditText shown = start ? model_.SetStart(bytes) : model_.SetEnd(bytes);
    Sync();
    // Selection comes after Sync, so that it covers the rewritten text rather than what was typed.
    if (shown.select_all) edit->SelectAllText();
}

// Pushes the whole model into the widgets.
void NumberingDialog::Sync() {
    QSignalBlocker block_mode(mode_), block_padding(padding_);
    mode_->setCurrentIndex(static_cast<int>(model_.Mode()));
    for (UpDownEdit* edit : {start_, end_}) {
        edit->setEnabled(model_.EditsEnabled());
        // Both edits share one enabling and one length limit, taken from the model.
        edit->SetMaxLength(model_.EditLimit());
    }
    start_->SetText(FromCodePage(cp_, model_.Start()));
    end_->SetText(FromCodePage(cp_, model_.End()));
    padding_->setCurrentIndex(static_cast<int>(model_.Padding()));
    padding_->setEnabled(model_.PaddingEnabled());
}

// OK closes only when Check returns no message; otherwise the message is shown and the dialog
// stays open for correction.
void NumberingDialog::accept() {
    if (std::optional<std::string> refusal = model_.Check()) {
        messages_.Show(*refusal);
        return;
    }
    QDialog::accept();
}

}  // namespace k7::editor::ui
