// Message boxes with the application title, the design's buttons and icons.
#include "editor/ui/message_box.h"

#include "editor/core/strings.h"
#include "editor/ui/codepage_text.h"

#include <QGridLayout>
#include <QMessageBox>

namespace k7::editor::ui {
namespace {

constexpr int kTitleBarRoom = 160;  // pixels for the title bar's icon and buttons

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Exclamation: return QMessageBox::Warning;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Stop: return QMessageBox::Critical;
        case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

}  // namespace

MsgAnswer MessageBoxSink::Show(std::string_view text, MsgButtons buttons, MsgIcon icon) {
    QMessageBox box(IconOf(icon), Utf8(text::kAppTitle), Utf8(text), ButtonsOf(buttons), parent_);
    // A short text would make the box narrower than its title; the title bar's buttons and
    // icon need room of their own beside it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    switch (box.exec()) {
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        default: return MsgAnswer::Ok;
    }
}

}  // namespace k7::editor::ui
