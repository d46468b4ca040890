// Qt message boxes for platform::ShowMessageBox.
#include "driver/ui/qt/qt_message_presenter.h"

#include "driver/ui/qt/qt_dialog.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace k7::ui::qt {

void InstallQtMessagePresenter() {
    platform::InstallMessagePresenter([](const platform::MessageBoxRequest& request) {
        // Only kError gets the critical icon; every other icon shows none.
        const QMessageBox::Icon icon =
            request.icon == platform::MessageIcon::kError ? QMessageBox::Critical : QMessageBox::NoIcon;
        QMessageBox box(icon, QString::fromStdU16String(request.caption), QString::fromStdU16String(request.text),
                        QMessageBox::Ok, QtDialog::WidgetOf(request.owner));
        // The beep and the raise come before exec, because exec blocks until the box is closed.
        if (request.beep) QApplication::beep();
        if (request.foreground) {
            box.raise();
            box.activateWindow();
        }
        box.exec();
    });
}

}  // namespace k7::ui::qt
