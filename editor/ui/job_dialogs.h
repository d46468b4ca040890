// The Send, Print and Save Data dialog windows over their models.
#pragma once

#include "editor/core/messages.h"
#include "editor/core/preflight.h"
#include "editor/core/print_dialog_model.h"
#include "editor/core/save_dialog_model.h"
#include "editor/core/send_dialog_model.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace k7::platform {
class CodePage;
class Spooler;
}  // namespace k7::platform

namespace k7::editor::ui {

class PreflightView;
class PrintFieldsView;
class StoreFieldsView;

// Send: OK only checks and keeps the choices; the Send command builds the job.
class SendDialog : public QDialog {
    Q_OBJECT
public:
    SendDialog(RememberedMedia& remembered, const platform::CodePage& cp, MessageSink& messages,
               QWidget* parent = nullptr);
    SendDialogModel& Model() { return model_; }
    void accept() override;
    // Puts the figures of the pages about to be sent above the choices; nothing is refused.
    PreflightView* ShowPreflight(const Preflight& preflight);

    QRadioButton* Overwrite() const { return overwrite_; }
    QRadioButton* Add() const { return add_; }
    QCheckBox* StoreBox() const { return store_box_; }
    QCheckBox* PrintBox() const { return print_box_; }
    StoreFieldsView* Store() const { return store_; }
    PrintFieldsView* Print() const { return print_; }

private:
    void Enable();

    SendDialogModel model_;
    RememberedMedia& remembered_;
    const platform::CodePage& cp_;
    MessageSink& messages_;
    QRadioButton* overwrite_;
    QRadioButton* add_;
    QCheckBox* store_box_;
    QCheckBox* print_box_;
    StoreFieldsView* store_;
    PrintFieldsView* print_;
};

// Print: OK sends the print-memory job and closes when the record went out.
class PrintDialog : public QDialog {
    Q_OBJECT
public:
    PrintDialog(RememberedMedia& remembered, platform::Spooler& spooler, MessageSink& messages,
                QWidget* parent = nullptr);
    PrintDialogModel& Model() { return model_; }
    PrintFieldsView* Fields() const { return fields_; }
    void accept() override;

private:
    PrintDialogModel model_;
    RememberedMedia& remembered_;
    platform::Spooler& spooler_;
    MessageSink& messages_;
    PrintFieldsView* fields_;
};

// Save Data: OK sends the store-file job and closes when it succeeded.
class SaveDataDialog : public QDialog {
    Q_OBJECT
public:
    SaveDataDialog(platform::Spooler& spooler, const platform::CodePage& cp, MessageSink& messages,
                   QWidget* parent = nullptr);
    SaveDialogModel& Model() { return model_; }
    StoreFieldsView* Fields() const { return fields_; }
    void accept() override;

private:
    SaveDialogModel model_;
    platform::Spooler& spooler_;
    const platform::CodePage& cp_;
    MessageSink& messages_;
    StoreFieldsView* fields_;
};

}  // namespace k7::editor::ui
