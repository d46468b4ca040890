// File name and folder controls bound to the store fields.
#include "editor/ui/store_fields.h"

#include "editor/core/strings.h"
#include "editor/ui/codepage_text.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QLineEdit>

namespace k7::editor::ui {

// The folder list comes from kFolders. The name is shown by converting the stored code-page bytes.
StoreFieldsView::StoreFieldsView(StoreFields& fields, const platform::CodePage& cp, QWidget* parent)
    : QObject(parent), fields_(fields), cp_(cp), name_(new QLineEdit(parent)), folder_(new QComboBox(parent)) {
    for (std::string_view f : text::kFolders) folder_->addItem(Utf8(f));
    folder_->setCurrentIndex(fields_.Folder());
    name_->setText(FromCodePage(cp_, fields_.Name()));
    // Every keystroke is converted to code-page bytes. If a character has no bytes, or SetName
    // refuses, the stored name is restored and the caret steps back one. For example, a refused
    // character typed at caret 3 leaves the caret at 3 again.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) {
        std::optional<std::string> bytes = cp_.FromUtf8(ToUtf8(t));
        if (!bytes || !fields_.SetName(*bytes)) {
            int caret = name_->cursorPosition();
            name_->setText(FromCodePage(cp_, fields_.Name()));
            name_->setCursorPosition(std::max(caret - 1, 0));
        }
    });
    connect(folder_, &QComboBox::activated, this, [this](int index) { fields_.ChooseFolder(index); });
}

void StoreFieldsView::SetEnabled(bool enabled) {
    name_->setEnabled(enabled);
    folder_->setEnabled(enabled);
}

}  // namespace k7::editor::ui
