// Layouts and texts of the dialog templates.
#include "driver/ui/qt/dialog_templates.h"

#include "driver/ui/page_resources.h"
#include "driver/ui/qt/owner_drawn_control.h"
#include "driver/ui/qt/up_down_control.h"
#include "driver/ui/sheet_context.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <iterator>

namespace k7::ui::qt {
namespace {

namespace dlg = platform::dialog;

// The dithering bitmaps' size, which the preview shows whole.
constexpr QSize kPreviewSize(96, 64);
// The orientation icon's label keeps this fixed size whatever image the procedure later sets into
// it.
constexpr QSize kIconSize(32, 32);

// Tags a widget with its identifier as a decimal object name, which ControlId reads back and
// QtDialog binds by. It returns the widget, so the call can nest inside layout calls.
template <typename W>
W* Named(W* widget, std::int32_t id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

// An id of 0 leaves the label unnamed, so ControlId gives 0 for it and no dialog binding reaches
// it. The width and height captions of Custom Paper Size are such labels.
QLabel* Label(const QString& text, std::int32_t id = 0) {
    auto* label = new QLabel(text);
    return id ? Named(label, id) : label;
}

// An edit of `chars` characters with its spin control beside it.
QWidget* EditWithSpin(std::int32_t edit_id, std::int32_t spin_id, int chars, QLabel* label) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    // No margins or spacing, so the spin control sits flush against the edit.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* edit = Named(new QLineEdit, edit_id);
    // The width fits chars + 2 zero digits plus 8 pixels. For the 3-character length edit that is
    // five '0' advances plus 8.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(chars + 2, u'0')) + 8);
    layout->addWidget(edit);
    // The spin is built with the edit as its buddy. QtDialog uses that buddy to report a step as
    // an edit change under the edit's identifier.
    layout->addWidget(Named(new UpDownControl(edit), spin_id));
    layout->addStretch();
    // The label's mnemonic, such as &Length, moves the focus to the edit rather than to the box
    // holding it.
    label->setBuddy(edit);
    return box;
}

// A group box drawn around controls that stay its siblings, as the platform's group boxes
// are: disabling the box greys its title and leaves the controls alone.
QWidget* Group(QGroupBox* box, QLayout* contents) {
    auto* holder = new QWidget;
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    // The box and the contents share cell 0,0, so the box is drawn behind the controls instead of
    // parenting them. The top margin clears the title by the font's height plus 8 pixels.
    grid->addWidget(box, 0, 0);
    contents->setContentsMargins(12, box->fontMetrics().height() + 8, 12, 10);
    grid->addLayout(contents, 0, 0);
    return holder;
}

// The stretch comes first, so the buttons sit at the right in the order given.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

// Only texts, identifiers and sizes are set here. No values, list items or spin ranges are filled
// in.
void BuildPageSetting(QWidget& page) {
    using namespace page_setting;
    auto* top = new QVBoxLayout(&page);
    auto* form = new QGridLayout;
    auto* media_label = Label(QStringLiteral("&Media :"), kMediaLabel);
    auto* media = Named(new QComboBox, kMediaList);
    media->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    media_label->setBuddy(media);
    form->addWidget(media_label, 0, 0);
    // The media list spans columns 1 and 2, so it is as wide as an edit plus its range text.
    form->addWidget(media, 0, 1, 1, 2);
    auto* length_label = Label(QStringLiteral("&Length :"), kLengthLabel);
    form->addWidget(length_label, 1, 0);
    form->addWidget(EditWithSpin(kLengthEdit, kLengthSpin, 3, length_label), 1, 1);
    // The range texts are plain labels and are not tied to any limit set on the edits or spins
    // here.
    form->addWidget(Label(QStringLiteral("mm ( 8-150 )"), kLengthRange), 1, 2);
    auto* copies_label = Label(QStringLiteral("&Copies :"), kCopiesLabel);
    form->addWidget(copies_label, 2, 0);
    form->addWidget(EditWithSpin(kCopiesEdit, kCopiesSpin, 2, copies_label), 2, 1);
    form->addWidget(Label(QStringLiteral("( 1-10 )"), kCopiesRange), 2, 2);
    // Column 2 takes the spare width, which keeps the edits and their labels at their natural
    // sizes on the left.
    form->setColumnStretch(2, 1);
    top->addLayout(form);

    auto* row = new QHBoxLayout;
    auto* icon = Named(new QLabel, kOrientationIcon);
    icon->setFixedSize(kIconSize);
    row->addWidget(icon);
    auto* radios = new QVBoxLayout;
    radios->addWidget(Named(new QRadioButton(QStringLiteral("Landscape")), kLandscape));
    radios->addWidget(Named(new QRadioButton(QStringLiteral("Portrait")), kPortrait));
    row->addLayout(radios);
    row->addStretch();
    top->addWidget(Group(Named(new QGroupBox(QStringLiteral("&Orientation")), kOrientationGroup), row));
    top->addStretch();
    top->addLayout(ButtonRow({Named(new QPushButton(QStringLiteral("&Version...")), kVersion)}));
}

void BuildGraphics(QWidget& page) {
    using namespace graphics;
    auto* top = new QVBoxLayout(&page);
    auto* row = new QHBoxLayout;
    auto* preview = Named(new OwnerDrawnControl(kPreviewSize), kPreview);
    // Disabled so it takes no input. It is still painted, through the painter that QtDialog
    // installs.
    preview->setEnabled(false);
    row->addWidget(preview);
    auto* radios = new QVBoxLayout;
    // The four radios share one parent widget, so as auto-exclusive buttons at most one of them is
    // checked at a time.
    for (auto [id, text] : {std::pair{kNone, "None"}, std::pair{kCoarse, "Coarse"}, std::pair{kFine, "Fine"},
                            std::pair{kLineArt, "Line Art"}})
        radios->addWidget(Named(new QRadioButton(QString::fromLatin1(text)), id));
    row->addLayout(radios);
    row->addStretch();
    top->addWidget(Group(Named(new QGroupBox(QStringLiteral("&Dithering")), kDitherGroup), row));
    auto* mirror_row = new QHBoxLayout;
    mirror_row->addWidget(Named(new QCheckBox(QStringLiteral("Mirror Image Printing")), kMirror));
    top->addWidget(Group(Named(new QGroupBox(QStringLiteral("&Mirror")), kMirrorGroup), mirror_row));
    top->addStretch();
    top->addLayout(ButtonRow({Named(new QPushButton(QStringLiteral("&Version...")), kVersion)}));
}

void BuildAbout(QWidget& dialog) {
    auto* top = new QVBoxLayout(&dialog);
    top->addWidget(Label(QStringLiteral("K-7Duo Printer Driver")));
    top->addWidget(Label(QStringLiteral("Version"), about::kVersion));
    top->addWidget(Label(QString(), about::kCoreVersion));
    // Hidden explicitly, so it stays hidden when the dialog is shown, yet its identifier is bound
    // like any other control's.
    auto* hidden = Named(new QPushButton, about::kOwnerDrawnButton);
    hidden->setVisible(false);
    top->addWidget(hidden);
    auto* ok = Named(new QPushButton(QStringLiteral("OK")), dlg::kIdOk);
    // As the default button it is clicked by Enter, and the click reaches the procedure as a
    // command with kIdOk.
    ok->setDefault(true);
    top->addLayout(ButtonRow({ok}));
}

void BuildCustomPaper(QWidget& dialog) {
    using namespace custom_paper;
    auto* top = new QVBoxLayout(&dialog);
    auto* form = new QGridLayout;
    auto* width_label = Label(QStringLiteral("&Width:"));
    form->addWidget(width_label, 0, 0);
    form->addWidget(EditWithSpin(kWidthEdit, kWidthSpin, 3, width_label), 0, 1);
    form->addWidget(Label(QStringLiteral("0.1mm")), 0, 2);
    auto* height_label = Label(QStringLiteral("&Height:"));
    form->addWidget(height_label, 1, 0);
    // The height edit is one digit wider than the width edit: 4 against 3.
    form->addWidget(EditWithSpin(kHeightEdit, kHeightSpin, 4, height_label), 1, 1);
    form->addWidget(Label(QStringLiteral("0.1mm")), 1, 2);
    top->addLayout(form);
    auto* ok = Named(new QPushButton(QStringLiteral("OK")), dlg::kIdOk);
    ok->setDefault(true);
    top->addLayout(ButtonRow({ok, Named(new QPushButton(QStringLiteral("Cancel")), dlg::kIdCancel)}));
}

// One row per template: its identifier, its title as Latin-1 text, and the builder that fills an
// empty widget.
struct Template {
    std::int32_t id;
    const char* title;
    void (*build)(QWidget&);
};

// Find scans these rows in order, so if an identifier were repeated, the first row would be used.
constexpr Template kTemplates[] = {
    {kAboutTemplate, "About...", &BuildAbout},
    {kPageSettingTemplate, "Page Setting", &BuildPageSetting},
    {kGraphicsTemplate, "Graphics", &BuildGraphics},
    {kCustomPaperTemplate, "Custom Paper Size", &BuildCustomPaper},
};

const Template* Find(std::int32_t id) {
    const auto* found =
        std::find_if(std::begin(kTemplates), std::end(kTemplates), [id](const Template& t) { return t.id == id; });
    // find_if gives the end iterator on a miss, and that becomes nullptr here.
    return found == std::end(kTemplates) ? nullptr : found;
}

}  // namespace

QString TemplateTitle(std::int32_t template_id) {
    const Template* t = Find(template_id);
    return t ? QString::fromLatin1(t->title) : QString();
}

// The builder sets its top layout on `into`. Qt will not replace a layout a widget already has,
// which is why `into` must be empty.
bool BuildTemplate(std::int32_t template_id, QWidget& into) {
    const Template* t = Find(template_id);
    if (!t) return false;
    t->build(into);
    return true;
}

// toInt fails on an empty or non-numeric name and gives 0. An unnamed widget and identifier 0
// therefore look the same, and QtDialog binds neither.
std::int32_t ControlId(const QObject& object) {
    bool ok = false;
    const int id = object.objectName().toInt(&ok);
    return ok ? id : 0;
}

}  // namespace k7::ui::qt
