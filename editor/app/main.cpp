// K-7ProPC: start-up in order (single instance, system check, documents folder, profile and
// default format, command-line file) and the main window.
#include "editor/core/app_shell.h"
#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/core/strings.h"
#include "editor/ui/codepage_text.h"
#include "editor/ui/instance_channel.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/main_view.h"
#include "editor/ui/message_box.h"
#include "editor/ui/page_clipboard.h"
#include "platform/codepage.h"
#include "platform/instance_lock.h"
#include "platform/osversion.h"
#include "platform/spooler_cups.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>

#include <cstring>
#include <iostream>

// Each early exit below returns 1 after a message box, and 0 only when the process has nothing
// left to do.
int main(int argc, char** argv) {
    using namespace k7;
    using namespace k7::editor;
    // Answered before any window system is needed.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << text::kEditorUsage;
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << text::kAboutText << '\n';
        return 0;
    }
    // QApplication is built only after the help and version checks, so those two answers print and
    // exit without creating any window.
    QApplication app(argc, argv);
    QApplication::setApplicationName(ui::Utf8(text::kAppTitle));
    QApplication::setDesktopFileName(QStringLiteral("k7propc"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("k7propc")));
    ui::MessageBoxSink messages;

    platform::InstanceLock lock(kInstanceName);
    // A lock that cannot be taken at all stops start-up with the lock's own reason shown.
    if (lock.GetState() == platform::InstanceLock::State::Failed) {
        messages.Show(FormatMessage(text::kCannotLockInstance, lock.Reason()), MsgButtons::Ok, MsgIcon::Exclamation);
        return 1;
    }
    // The socket lies beside the lock file, so a later instance finds the server this instance
    // opens below.
    std::filesystem::path socket = ui::InstanceSocketPath(kInstanceName, lock.File().parent_path());
    QStringList args = QApplication::arguments();
    // With no file argument, or when the hand-over fails, a second start only reports that the
    // editor is already open and exits with 1.
    if (lock.GetState() == platform::InstanceLock::State::HeldElsewhere) {
        // A file goes to the editor already running, which opens it.
        if (args.size() > 1 && ui::HandOverFile(socket, args.at(1).toStdString())) return 0;
        messages.Show(text::kAlreadyOpen, MsgButtons::Ok, MsgIcon::Exclamation);
        return 1;
    }

    ui::FrameSetup setup;
    setup.help_file = HelpFilePath(QCoreApplication::applicationFilePath().toStdString());
    // The help file path is set before this check, but the documents folder and profile are
    // touched only after it passes.
    if (!OsAllowsStart(platform::QueryOsVersion())) {
        messages.Show(text::kUnsupportedOs, MsgButtons::Ok, MsgIcon::Exclamation);
        return 1;
    }
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    setup.documents_folder = documents.toStdString();
    // The working directory moves only when the documents folder exists; otherwise it stays where
    // the process started.
    if (QDir(documents).exists()) QDir::setCurrent(documents);

    DefaultFormat defaults(platform::Profile::ForApplication(kProfileCompany, kProfileApplication));
    CKestrelProPCDoc doc(defaults, platform::CodePage::Current());
    // A missing spooler does not stop start-up: its reason goes to the frame in
    // setup.spooler_error.
    setup.spooler = platform::SelectSpooler(&setup.spooler_error);
    ui::QtPageClipboard clipboard;
    ui::CMainFrame frame(doc, clipboard, messages, std::move(setup));
    // Boxes shown before this point had no parent window; from here they belong to the frame.
    messages.SetParent(&frame);

    // The server exists only in the instance holding the lock; each file handed over is opened in
    // this frame.
    ui::InstanceServer server(socket);
    QObject::connect(&server, &ui::InstanceServer::FileHanded, &frame,
                     [&frame](const QString& file) { frame.OpenFromOutside(file.toStdString()); });

    // The command-line file is opened before the window is shown; any outcome but Replaced ends
    // the program with 1 and no window.
    if (args.size() > 1 && frame.Files().OpenFile(args.at(1).toStdString()) != FileOutcome::Replaced) return 1;

    frame.show();
    // The view is reset and the commands updated only after show.
    frame.View()->Reset();
    frame.UpdateCommands();
    return QApplication::exec();
}
