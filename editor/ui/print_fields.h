// The "Print Media", "Media Size" and "Sets to Print" controls shared by Send and Print.
#pragma once

#include "editor/core/print_dialog_model.h"

#include <QObject>

class QComboBox;
class QWidget;

namespace k7::editor::ui {

class UpDownEdit;

class PrintFieldsView : public QObject {
    Q_OBJECT
public:
    PrintFieldsView(PrintFields& fields, QWidget* parent);
    QComboBox* Media() const { return media_; }
    QComboBox* Size() const { return size_; }
    UpDownEdit* Sets() const { return sets_; }
    void SetEnabled(bool enabled);
    // The controls show the fields (the size list rebuilt for the medium).
    void Sync();

private:
    PrintFields& fields_;
    QComboBox* media_;
    QComboBox* size_;
    UpDownEdit* sets_;
    bool enabled_ = true;
};

}  // namespace k7::editor::ui
