// Controls by identifier over Qt widgets, and Qt's signals and events as procedure messages.
#include "driver/ui/qt/qt_dialog.h"

#include "driver/ui/qt/dialog_templates.h"
#include "driver/ui/qt/owner_drawn_control.h"
#include "driver/ui/qt/up_down_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QUrl>

namespace k7::ui::qt {
namespace {

namespace dlg = platform::dialog;
using dlg::Message;

// The widgets of the bindings alive, for message boxes that name their owner.
QSet<const void*>& LiveWindows() {
    // Holds bare addresses. WidgetOf turns one back into a widget only while it is in this set, so
    // an owner whose binding is gone yields no parent.
    static QSet<const void*> windows;
    return windows;
}

QString ToQt(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QImage ToImage(const dlg::Image& image) {
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    // The buffer must hold exactly width × height pixels; on a mismatch the result is a null
    // image, which draws nothing. Each pixel is copied row by row as a 32-bit ARGB word: a 96 by
    // 64 image is 6144 words.
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return {};
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width, image.width, row);
    }
    return out;
}

// Lends a QPainter to the procedure as a dlg::Canvas, only for the length of one paint.
class PainterCanvas : public dlg::Canvas {
public:
    explicit PainterCanvas(QPainter& painter) : painter_(painter) {}
    void DrawImage(const dlg::Image& image, std::int32_t x, std::int32_t y) override {
        painter_.drawImage(QPoint(x, y), ToImage(image));
    }

private:
    QPainter& painter_;
};

// A modal dialog from a template: Escape and the close box are its Cancel button, which the
// procedure answers.
class TemplateDialog : public QDialog {
public:
    using QDialog::QDialog;
    QtDialog* binding = nullptr;
    // Does not close the dialog. Only a call to End from the procedure does, so a procedure that
    // ignores Cancel keeps the dialog open.
    void reject() override {
        if (binding) binding->Send(Message::kCommand, dlg::kIdCancel, dlg::kClicked);
    }
};

}  // namespace

// QObject(widget) makes the widget own the binding, so the binding is deleted with it. Controls
// are looked up only here, so controls added later are not reachable by identifier.
QtDialog::QtDialog(QWidget* widget, dlg::DialogProcedure procedure, std::function<void()> changed)
    : QObject(widget), widget_(widget), procedure_(procedure), changed_(std::move(changed)) {
    LiveWindows().insert(widget_);
    for (QWidget* child : widget_->findChildren<QWidget*>()) {
        if (const std::int32_t id = ControlId(*child)) Bind(id, child);
    }
    // The filter on the widget itself lets F1 be caught wherever the focus is inside it.
    widget_->installEventFilter(this);
}

QtDialog::~QtDialog() { LiveWindows().remove(widget_); }

QWidget* QtDialog::WidgetOf(const void* window) {
    return LiveWindows().contains(window) ? static_cast<QWidget*>(const_cast<void*>(window)) : nullptr;
}

void QtDialog::Bind(std::int32_t id, QWidget* control) {
    // QHash::insert replaces, so if two controls carried the same identifier, the later one found
    // would win.
    controls_.insert(id, control);
    control->installEventFilter(this);
    auto command = [this, id](std::intptr_t notification) { Send(Message::kCommand, id, notification); };
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::clicked, this, [command] { command(dlg::kClicked); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // textEdited fires only on the user's typing, not on setText, so SetText from the
        // procedure does not echo back as a command.
        connect(edit, &QLineEdit::textEdited, this, [command] { command(dlg::kEditChanged); });
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        // activated fires on the user's choice, even of the item already selected, and not on
        // setCurrentIndex.
        connect(list, &QComboBox::activated, this, [command] { command(dlg::kSelectionChanged); });
    } else if (auto* spin = qobject_cast<UpDownControl*>(control)) {
        // A step changes the buddy's text, which its procedure hears as an edit.
        connect(spin, &UpDownControl::Stepped, this, [this, spin] {
            // The command goes out under the buddy edit's identifier, not the spin's. A buddy with
            // no identifier sends nothing.
            if (const std::int32_t buddy = ControlId(*spin->Buddy()))
                Send(Message::kCommand, buddy, dlg::kEditChanged);
        });
    } else if (auto* drawn = qobject_cast<OwnerDrawnControl*>(control)) {
        drawn->SetPainter([this, id](QPainter& painter) {
            PainterCanvas canvas(painter);
            // The canvas pointer travels as the third argument and is valid only during this Send.
            Send(Message::kDrawItem, id, reinterpret_cast<std::intptr_t>(static_cast<dlg::Canvas*>(&canvas)));
        });
    }
}

std::intptr_t QtDialog::Send(Message message, std::intptr_t a, std::intptr_t b) {
    // With no procedure, every message gets 0.
    return procedure_ ? procedure_(*this, message, a, b) : 0;
}

std::int32_t QtDialog::ControlOf(QWidget* widget) const {
    // Walks up from the widget to the dialog, so an inner child of a bound control maps to that
    // control. It stops at the dialog itself or at a null parent and gives 0 there.
    for (QWidget* w = widget; w && w != widget_; w = w->parentWidget()) {
        if (const std::int32_t id = controls_.key(w, 0)) return id;
    }
    return 0;
}

// F1 asks for help on the control with the focus; the context menu of a control other than
// an edit (which has its own) asks for the help menu.
bool QtDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // The control is found from the focus widget, not from the watched object. If no bound
        // control has the focus, F1 falls through to normal handling.
        if (const std::int32_t id = ControlOf(QApplication::focusWidget())) {
            Send(Message::kHelp, id);
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu && watched != widget_ && !qobject_cast<QLineEdit*>(watched)) {
        if (const std::int32_t id = ControlOf(static_cast<QWidget*>(watched))) {
            Send(Message::kContextMenu, id);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// A missing identifier or an unhandled kind of control gives an empty string. For a list, this is
// the current item's text.
std::u16string QtDialog::Text(std::int32_t id) const {
    QWidget* c = Control(id);
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(c)) text = edit->text();
    else if (auto* label = qobject_cast<QLabel*>(c)) text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(c)) text = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(c)) text = group->title();
    else if (auto* list = qobject_cast<QComboBox*>(c)) text = list->currentText();
    return text.toStdU16String();
}

// Lists are not handled here, and an unknown identifier does nothing.
void QtDialog::SetText(std::int32_t id, std::u16string_view text) {
    QWidget* c = Control(id);
    const QString t = ToQt(text);
    if (auto* edit = qobject_cast<QLineEdit*>(c)) edit->setText(t);
    else if (auto* label = qobject_cast<QLabel*>(c)) label->setText(t);
    else if (auto* button = qobject_cast<QAbstractButton*>(c)) button->setText(t);
    else if (auto* group = qobject_cast<QGroupBox*>(c)) group->setTitle(t);
}

void QtDialog::LimitText(std::int32_t id, std::int32_t chars) {
    // A limit of 0 or less is replaced by 32767.
    if (auto* edit = qobject_cast<QLineEdit*>(Control(id))) edit->setMaxLength(chars > 0 ? chars : 32767);
}

bool QtDialog::Checked(std::int32_t id) const {
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    return button && button->isChecked();
}

// An exclusive radio button cannot be cleared by itself; it is let go for the moment.
void QtDialog::Check(std::int32_t id, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    if (!button || !button->isCheckable()) return;
    const bool exclusive = button->autoExclusive();
    // Exclusivity is turned off only while clearing, then restored. Clearing the checked Portrait
    // radio, for example, leaves both orientation radios unchecked.
    if (!checked) button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

void QtDialog::Enable(std::int32_t id, bool enabled) {
    if (QWidget* c = Control(id)) c->setEnabled(enabled);
}

void QtDialog::Show(std::int32_t id, bool shown) {
    // Shown then reports the hidden flag, not on-screen visibility, so a control inside a hidden
    // page still counts as shown.
    if (QWidget* c = Control(id)) c->setHidden(!shown);
}

bool QtDialog::Shown(std::int32_t id) const {
    QWidget* c = Control(id);
    return c && !c->isHidden();
}

void QtDialog::ResetList(std::int32_t id) {
    if (auto* list = qobject_cast<QComboBox*>(Control(id))) list->clear();
}

void QtDialog::AddListItem(std::int32_t id, std::u16string_view text) {
    if (auto* list = qobject_cast<QComboBox*>(Control(id))) list->addItem(ToQt(text));
}

std::int32_t QtDialog::ListCount(std::int32_t id) const {
    auto* list = qobject_cast<QComboBox*>(Control(id));
    return list ? list->count() : 0;
}

std::int32_t QtDialog::ListSelection(std::int32_t id) const {
    auto* list = qobject_cast<QComboBox*>(Control(id));
    return list ? list->currentIndex() : -1;
}

void QtDialog::SelectListItem(std::int32_t id, std::int32_t index) {
    // An index at or beyond the count becomes -1, which leaves no item selected.
    if (auto* list = qobject_cast<QComboBox*>(Control(id))) list->setCurrentIndex(index < list->count() ? index : -1);
}

void QtDialog::SetSpin(std::int32_t id, std::int32_t low, std::int32_t high, std::int32_t position) {
    if (auto* spin = qobject_cast<UpDownControl*>(Control(id))) spin->Set(low, high, position);
}

void QtDialog::SetImage(std::int32_t id, const dlg::Image& image) {
    if (auto* label = qobject_cast<QLabel*>(Control(id))) label->setPixmap(QPixmap::fromImage(ToImage(image)));
}

void QtDialog::Redraw(std::int32_t id) {
    if (QWidget* c = Control(id)) c->update();
}

void QtDialog::Focus(std::int32_t id) {
    if (QWidget* c = Control(id)) {
        // Remembered for RestoreFocus. The QPointer becomes null if the control is deleted, and
        // RestoreFocus then does nothing.
        focus_ = c;
        c->setFocus(Qt::OtherFocusReason);
    }
}

void QtDialog::RestoreFocus() {
    if (focus_) focus_->setFocus(Qt::OtherFocusReason);
}

void QtDialog::NotifyChanged() {
    if (changed_) changed_();
}

void QtDialog::End(std::intptr_t result) {
    // Acts only when the bound widget is a QDialog, so End on a page does nothing. The value
    // becomes what exec returns in RunTemplate.
    if (auto* dialog = qobject_cast<QDialog*>(widget_)) dialog->done(static_cast<int>(result));
}

std::intptr_t QtDialog::RunTemplate(QWidget* owner, std::int32_t template_id, dlg::DialogProcedure procedure,
                                    std::intptr_t param, std::function<void()> changed) {
    // The dialog lives on the stack and owns the binding, so both are gone when this returns.
    // kInit carries `param` as its first argument before exec starts.
    TemplateDialog dialog(owner);
    if (!BuildTemplate(template_id, dialog)) return -1;
    dialog.setWindowTitle(TemplateTitle(template_id));
    auto* binding = new QtDialog(&dialog, procedure, std::move(changed));
    dialog.binding = binding;
    binding->Send(Message::kInit, param);
    return dialog.exec();
}

// Dialogs opened from a page tell the page's sheet of their changes.
std::intptr_t QtDialog::RunModal(const void*, std::int32_t template_id, dlg::DialogProcedure procedure,
                                 std::intptr_t param) {
    // The instance is not used. The owner is the page's top-level window, and the page's change
    // callback is passed along.
    return RunTemplate(widget_->window(), template_id, procedure, param, changed_);
}

bool QtDialog::KeyDown(dlg::Key key) const {
    // Reads the modifiers held at this moment. Any key other than Shift is tested as Control.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return held.testFlag(key == dlg::Key::kShift ? Qt::ShiftModifier : Qt::ControlModifier);
}

// The help file is opened in the desktop's viewer; it has no topics to jump to there.
void QtDialog::ShowHelp(std::u16string_view file, std::int32_t, std::int32_t, std::span<const dlg::HelpEntry>) {
    // The command, control and help map are not used. An empty path or a missing file opens
    // nothing.
    const QString path = ToQt(file);
    if (!path.isEmpty() && QFileInfo::exists(path)) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace k7::ui::qt
