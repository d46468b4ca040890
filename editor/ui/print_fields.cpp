// Media, size and sets controls bound to the print fields.
#include "editor/ui/print_fields.h"

#include "editor/core/strings.h"
#include "editor/ui/codepage_text.h"
#include "editor/ui/up_down_edit.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace k7::editor::ui {

// The controls are created as children of the parent widget. The media list is filled once from
// the text table. The sets edit takes at most two digits. The closing Sync shows the fields'
// starting values.
PrintFieldsView::PrintFieldsView(PrintFields& fields, QWidget* parent)
    : QObject(parent), fields_(fields), media_(new QComboBox(parent)), size_(new QComboBox(parent)),
      sets_(new UpDownEdit(parent)) {
    for (int m = 0; m < text::kPrintMediaCount; ++m) media_->addItem(Utf8(text::PrintMediumAt(m).name));
    sets_->SetDigitsOnly(true);
    sets_->SetMaxLength(2);
    // Choosing a medium resyncs everything, because the size list and whether it is enabled depend
    // on the medium.
    connect(media_, &QComboBox::activated, this, [this](int m) {
        fields_.ChooseMedia(m);
        Sync();
    });
    // A size choice changes only the size, so nothing else needs redrawing.
    connect(size_, &QComboBox::activated, this, [this](int s) { fields_.ChooseSize(s); });
    connect(sets_, &UpDownEdit::Edited, this, [this](const QString& t) { fields_.SetSetsText(ToUtf8(t)); });
    // Each arrow click stores the stepped count and shows it. For example, "3" with one up-click
    // gives 4, "10" stays 10, and an empty edit clicked down gives 1.
    sets_->SetStepHandler([this](int steps) {
        fields_.SetSetsText(std::to_string(SteppedValue(sets_->Text(), steps, 1, 10)));
        Sync();
    });
    Sync();
}

// The flag is kept because Sync applies it to every control again each time it runs.
void PrintFieldsView::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Sync();
}

void PrintFieldsView::Sync() {
    // The blockers keep the index changes and the clear below from emitting the combo boxes'
    // signals while they only mirror the fields.
    QSignalBlocker block_media(media_), block_size(size_);
    media_->setCurrentIndex(fields_.Media());
    media_->setEnabled(enabled_);
    // The size list is rebuilt on every sync so that its entries always match the current medium's
    // count.
    size_->clear();
    for (int s = 0; s < fields_.SizeCount(); ++s) size_->addItem(Utf8(fields_.SizeText(s)));
    size_->setCurrentIndex(fields_.Size());
    size_->setEnabled(enabled_ && fields_.SizeListEnabled());
    // SetText leaves identical text alone and reports no edit, so this does not feed back into the
    // fields.
    sets_->SetText(Utf8(fields_.SetsText()));
    sets_->setEnabled(enabled_);
}

}  // namespace k7::editor::ui
