// Saves pictures of the document sheet's two pages as k7-printer-settings shows them, for
// the docs. Run under the offscreen platform: k7prefs_screenshot PAGE_SETTING.png GRAPHICS.png
#include "driver/common/selfdmode.h"
#include "driver/ui/entry_points.h"
#include "driver/ui/qt/qt_sheet_host.h"
#include "platform/printer_open.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <iostream>

// Both pictures must be saved for exit code 0; a wrong argument count exits with 2 before any
// sheet is shown.
int main(int argc, char** argv) {
    using namespace k7;
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: k7prefs_screenshot PAGE_SETTING.png GRAPHICS.png\n";
        return 2;
    }
    // The printer's default settings, not the machine's.
    QTemporaryDir store;
    // QTemporaryDir removes the directory when main returns.
    qputenv("K7_PRINTER_DATA", store.path().toUtf8());
    ui::qt::QtHostInstallation host(QStringLiteral("K-7Duo"));
    bool saved = false;
    // The timer fires only once an event loop runs, which is inside the modal sheet that
    // DrvDocumentProperties shows below. It grabs both tabs and then clicks Cancel, which lets
    // DrvDocumentProperties return.
    QTimer::singleShot(0, [&] {
        QWidget* sheet = QApplication::activeModalWidget();
        auto* tabs = sheet ? sheet->findChild<QTabWidget*>() : nullptr;
        if (!tabs) return;
        // The sheet is at least 420 pixels wide in the pictures.
        sheet->resize(sheet->sizeHint().expandedTo(QSize(420, 0)));
        saved = sheet->grab().save(QString::fromLocal8Bit(argv[1]));
        tabs->setCurrentIndex(1);
        // saved stays true only if both grabs were written.
        saved = sheet->grab().save(QString::fromLocal8Bit(argv[2])) && saved;
        sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    auto printer = platform::OpenPrinter(u"K-7Duo");
    drv::SelfDMode output;
    DrvDocumentProperties(nullptr, printer.get(), u"K-7Duo", output.bytes.data(), drv::kDevModeSize, nullptr, 0,
                          ui::kModePrompt | ui::kModeUserDefault);
    if (!saved) std::cerr << "k7prefs_screenshot: the pictures were not saved\n";
    return saved ? 0 : 1;
}
