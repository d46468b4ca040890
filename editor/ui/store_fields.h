// The "File name" edit and "Folder No." list shared by the Send and Save Data dialogs.
#pragma once

#include "editor/core/send_dialog_model.h"

#include <QObject>

class QComboBox;
class QLineEdit;
class QWidget;

namespace k7::editor::ui {

class StoreFieldsView : public QObject {
    Q_OBJECT
public:
    // The edit takes at most 8 bytes of the code page; a change past that, or a character
    // the code page cannot hold, is taken back.
    StoreFieldsView(StoreFields& fields, const platform::CodePage& cp, QWidget* parent);
    QLineEdit* Name() const { return name_; }
    QComboBox* Folder() const { return folder_; }
    void SetEnabled(bool enabled);

private:
    StoreFields& fields_;
    const platform::CodePage& cp_;
    QLineEdit* name_;
    QComboBox* folder_;
};

}  // namespace k7::editor::ui
