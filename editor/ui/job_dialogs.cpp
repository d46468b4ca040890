// Send, Print and Save Data dialogs: layout, enabling and OK.
#include "editor/ui/job_dialogs.h"

#include "editor/core/strings.h"
#include "editor/ui/codepage_text.h"
#include "editor/ui/preflight_view.h"
#include "editor/ui/print_fields.h"
#include "editor/ui/store_fields.h"
#include "editor/ui/up_down_edit.h"
#include "platform/spooler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace k7::editor::ui {
namespace {

// The buttons are wired to the dialog's accept and reject slots. These are virtual, so each
// dialog's own accept override runs.
QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(Utf8(text::kOkButton));
    buttons->button(QDialogButtonBox::Cancel)->setText(Utf8(text::kCancelButton));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Only lays out the widgets of the fields view. They are reparented when the caller adds this form
// to the dialog's layout.
QFormLayout* StoreForm(StoreFieldsView* store) {
    auto* form = new QFormLayout;
    form->addRow(Utf8(text::kFileNameLabel), store->Name());
    form->addRow(Utf8(text::kFolderLabel), store->Folder());
    return form;
}

// The Sets row puts the spin field and its range text side by side.
QFormLayout* PrintForm(PrintFieldsView* print, QWidget* parent) {
    auto* form = new QFormLayout;
    form->addRow(Utf8(text::kPrintMediaLabel), print->Media());
    form->addRow(Utf8(text::kMediaSizeLabel), print->Size());
    auto* sets = new QHBoxLayout;
    sets->addWidget(print->Sets());
    sets->addWidget(new QLabel(Utf8(text::kSetsRange), parent));
    form->addRow(Utf8(text::kSetsLabel), sets);
    return form;
}

// Disables the dialog while its job runs.
class DisabledWhile {
public:
    // Disables the widget on construction and enables it again when the scope ends, including when
    // the guarded call throws.
    explicit DisabledWhile(QWidget* w) : w_(w) { w_->setEnabled(false); }
    ~DisabledWhile() { w_->setEnabled(true); }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    QWidget* w_;
};

}  // namespace

// store_ and print_ are built from model_'s inputs. Members are initialised in declaration order,
// so model_ must be declared before them.
SendDialog::SendDialog(RememberedMedia& remembered, const platform::CodePage& cp, MessageSink& messages,
                       QWidget* parent)
    : QDialog(parent), model_(remembered), remembered_(remembered), cp_(cp), messages_(messages),
      overwrite_(new QRadioButton(Utf8(text::kOverwriteMemory), this)),
      add_(new QRadioButton(Utf8(text::kAddToMemory), this)),
      store_box_(new QCheckBox(Utf8(text::kSaveTransmitted), this)),
      print_box_(new QCheckBox(Utf8(text::kPrintDataInMemory), this)),
      store_(new StoreFieldsView(model_.StoreInput(), cp, this)), print_(new PrintFieldsView(model_.PrintInput(), this)) {
    setWindowTitle(Utf8(text::kTitleSend));
    // Overwrite is checked before any connection exists, so startup calls no SetMode. Only add_'s
    // toggled signal is connected. The two buttons share a parent and are auto-exclusive, so it
    // fires for both choices: on for Add and off for Overwrite.
    overwrite_->setChecked(true);

    auto* transfer = new QGroupBox(Utf8(text::kTransferMode), this);
    auto* transfer_layout = new QVBoxLayout(transfer);
    transfer_layout->addWidget(overwrite_);
    transfer_layout->addWidget(add_);
    auto* file_save = new QGroupBox(Utf8(text::kFileSaveGroup), this);
    auto* file_layout = new QVBoxLayout(file_save);
    file_layout->addWidget(store_box_);
    file_layout->addLayout(StoreForm(store_));
    auto* print = new QGroupBox(Utf8(text::kPrintGroup), this);
    auto* print_layout = new QVBoxLayout(print);
    print_layout->addWidget(print_box_);
    print_layout->addLayout(PrintForm(print_, this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(transfer);
    layout->addWidget(file_save);
    layout->addWidget(print);
    layout->addWidget(OkCancel(this));

    connect(add_, &QRadioButton::toggled, this,
            [this](bool on) { model_.SetMode(on ? TransferMode::Add : TransferMode::Overwrite); });
    // clicked fires only on user action; the model is updated before the fields are enabled or
    // disabled.
    connect(store_box_, &QCheckBox::clicked, this, [this](bool on) {
        model_.SetStore(on);
        Enable();
    });
    connect(print_box_, &QCheckBox::clicked, this, [this](bool on) {
        model_.SetPrint(on);
        Enable();
    });
    // The first enabling follows the model's initial state.
    Enable();
}

void SendDialog::Enable() {
    store_->SetEnabled(model_.StoreFieldsEnabled());
    print_->SetEnabled(model_.PrintFieldsEnabled());
}

// The view is inserted at the top of the dialog's layout. The cast holds because the constructor
// installs a QVBoxLayout.
PreflightView* SendDialog::ShowPreflight(const Preflight& preflight) {
    auto* view = new PreflightView(preflight, this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, view);
    return view;
}

// When the model refuses, the dialog stays open, and the refusal goes through messages_.
void SendDialog::accept() {
    if (model_.Accept(cp_, messages_, remembered_)) QDialog::accept();
}

PrintDialog::PrintDialog(RememberedMedia& remembered, platform::Spooler& spooler, MessageSink& messages,
                         QWidget* parent)
    : QDialog(parent), model_(remembered), remembered_(remembered), spooler_(spooler), messages_(messages),
      fields_(new PrintFieldsView(model_.Fields(), this)) {
    setWindowTitle(Utf8(text::kTitlePrint));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(PrintForm(fields_, this));
    layout->addWidget(OkCancel(this));
}

// The dialog is disabled only while the model's Accept runs. The guard's scope ends before
// QDialog::accept, so the dialog is enabled again whether or not it closes.
void PrintDialog::accept() {
    bool done;
    {
        DisabledWhile disabled(this);
        done = model_.Accept(spooler_, messages_, remembered_);
    }
    if (done) QDialog::accept();
}

// model_ is default-constructed, and fields_ is built on its Fields.
SaveDataDialog::SaveDataDialog(platform::Spooler& spooler, const platform::CodePage& cp, MessageSink& messages,
                               QWidget* parent)
    : QDialog(parent), spooler_(spooler), cp_(cp), messages_(messages),
      fields_(new StoreFieldsView(model_.Fields(), cp, this)) {
    setWindowTitle(Utf8(text::kTitleSaveData));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(StoreForm(fields_));
    layout->addWidget(OkCancel(this));
}

// Same order as in PrintDialog: disable, run the job, re-enable, then close only on success.
void SaveDataDialog::accept() {
    bool done;
    {
        DisabledWhile disabled(this);
        done = model_.Accept(spooler_, cp_, messages_);
    }
    if (done) QDialog::accept();
}

}  // namespace k7::editor::ui
