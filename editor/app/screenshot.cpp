// Saves a picture of the editor's main window holding a few sample pages, for the README.
// Run under the offscreen platform: k7propc_screenshot OUT.png
#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/main_view.h"
#include "editor/ui/message_box.h"
#include "editor/ui/page_clipboard.h"
#include "platform/codepage.h"
#include "platform/spooler.h"

#include <QApplication>
#include <QPixmap>

#include <iostream>

int main(int argc, char** argv) {
    using namespace k7;
    using namespace k7::editor;
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: k7propc_screenshot OUT.png\n";
        return 2;
    }
    // A fixed code page and the profile at /dev/null keep the picture independent of the machine's
    // code page and of any saved profile.
    platform::CodePage cp(1252);
    DefaultFormat defaults(platform::Profile("/dev/null"));
    CKestrelProPCDoc doc(defaults, cp);
    struct Sample {
        const char* first;
        const char* second;
        int frame, repeat;
    } samples[] = {{"X1-101", "", 1, 2}, {"X1-102", "", 1, 2}, {"X1-103", "", 1, 2},
                   {"PE", "GND", 3, 1},  {"L1 400V", "", 0, 4}, {"+24V", "DC", 2, 1}};
    for (const Sample& s : samples) {
        auto page = doc.NewPage();
        page->FirstLine = s.first;
        page->SecondLine = s.second;
        // The page has one second line only when the sample's second text is non-empty, e.g.
        // "PE"/"GND" gives 1 and "X1-101"/"" gives 0.
        page->LineCount = *s.second ? 1 : 0;
        page->PrintFrame = s.frame;
        page->RepeatPrint = s.repeat;
        doc.AppendPage(std::move(page));
    }
    ui::MessageBoxSink messages;
    ui::QtPageClipboard clipboard;
    ui::FrameSetup setup;
    // A folder spooler lets the frame start without any real printer.
    setup.spooler = platform::MakeDirSpooler(platform::DefaultSpoolFolder());
    ui::CMainFrame frame(doc, clipboard, messages, std::move(setup));
    frame.resize(900, 520);
    frame.show();
    frame.View()->Operations().OnCursorChanged(4, 2);
    // Pending events are handled so the shown window lays out and paints before grab().
    QApplication::processEvents();
    // Exit codes: 0 when the PNG is saved, 1 when saving fails, 2 for a wrong argument count.
    return frame.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
