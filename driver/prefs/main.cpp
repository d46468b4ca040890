// k7-printer-settings [--device] [QUEUE]: the K-7Duo queue's printing preferences or its
// printer settings.
#include "driver/prefs/printer_settings.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("k7-printer-settings"));
    return k7::prefs::RunPrinterSettings(QApplication::arguments().mid(1));
}
