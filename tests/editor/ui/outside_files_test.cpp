// Offscreen: files reaching the running editor from outside (a drop, a second start of the
// program, the recent-file list), the window's place, and the status after a job.
#include "editor/core/app_shell.h"
#include "editor/core/ktd_file.h"
#include "editor/core/window_session.h"
#include "editor/ui/format_dialog.h"
#include "editor/ui/instance_channel.h"
#include "platform/instance_lock.h"
#include "tests/editor/ui/ui_fixture.h"

#include <QAction>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QStatusBar>
#include <QUrl>

using namespace k7::editor;
using k7::test::UiTest;

namespace {

class Outside : public UiTest {
protected:
    // A saved one-page document.
    std::filesystem::path SavedFile(const char* name, const char* line) {
        // The file is made by a separate document sharing the fixture's defaults and code page, so
        // the frame's own document is not touched.
        CKestrelProPCDoc other(defaults, cp);
        auto page = other.NewPage();
        page->FirstLine = line;
        other.AppendPage(std::move(page));
        EXPECT_TRUE(SaveKtdFile(other, dir / name, messages));
        return dir / name;
    }
    // Follows Qt's order: the drop is sent only if the drag-enter was accepted, and false means
    // the frame refused the data.
    bool Drop(const std::filesystem::path& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &drop);
        return true;
    }
};

}  // namespace

TEST_F(Outside, DroppedDocumentsOpenAsOpenDoes) {
    AddPages({"unsaved"});
    doc.SetModifiedFlag();
    Open();
    // A .txt file is refused at drag-enter, so no prompt is shown and nothing is opened.
    EXPECT_FALSE(Drop(dir / "notes.txt"));
    messages.answers = {MsgAnswer::No};
    ASSERT_TRUE(Drop(SavedFile("dropped.ktd", "DROP")));
    // The unsaved document triggers the same save prompt Open shows, and the queued No discards
    // it.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Save changes to Untitled ?"});
    EXPECT_EQ(FirstLines(), std::vector<std::string>{"DROP"});
    EXPECT_EQ(frame->windowTitle().toStdString(), "dropped.ktd - K-7DuoPC");
    // The dropped file also becomes the only entry in the recent-file list.
    EXPECT_EQ(LoadRecentFiles(defaults.Profile()), std::vector<std::string>{(dir / "dropped.ktd").string()});
}

TEST_F(Outside, ASecondStartHandsItsFileToTheRunningEditor) {
    Open();
    std::filesystem::path runtime = dir / "run";
    std::filesystem::create_directories(runtime);
    // Owner-only permissions make the folder count as the user's own.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    // The lock's name depends on whether the runtime folder is the user's own: as for the editor.
    QByteArray old_runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
    // The lock is taken while the variable points at the test folder, so it gets the same name the
    // second process will use.
    k7::platform::InstanceLock lock(kInstanceName, runtime);
    if (old_runtime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", old_runtime);
    ASSERT_EQ(lock.GetState(), k7::platform::InstanceLock::State::Acquired);
    ui::InstanceServer server(ui::InstanceSocketPath(kInstanceName, runtime));
    ASSERT_TRUE(server.Listening());
    // A file handed over by the second start is opened through the same path as a drop.
    QObject::connect(&server, &ui::InstanceServer::FileHanded, frame.get(),
                     [this](const QString& file) { frame->OpenFromOutside(file.toStdString()); });

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((dir / "config").string()));
    // The second process runs with the same runtime folder, a config folder inside the test folder
    // and no display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
    SavedFile("handed.ktd", "HANDED");
    second.start(QStringLiteral(K7PROPC), {QStringLiteral("handed.ktd")});
    // qWaitFor keeps processing events while it waits, so the server in this process can take the
    // handed file before the second process ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    // A non-zero exit code prints the second process's error output.
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(FirstLines(), std::vector<std::string>{"HANDED"});
    EXPECT_EQ(doc.PathName(), dir / "handed.ktd") << "the relative name is made absolute by the second start";
}

TEST_F(Outside, RecentFilesAndTheWindowPlaceAreKept) {
    RememberRecentFile(defaults.Profile(), SavedFile("one.ktd", "ONE").string());
    // The stored rectangle starts off-screen and is wider than any screen, so the window has to be
    // fitted back inside.
    SaveWindowRect(defaults.Profile(), {-500, 30, 20000, 500});
    Open();
    QRect screen = frame->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame->frameGeometry())) << "kept place fitted to the screen";
    QMenu* file_menu = frame->menuBar()->actions().front()->menu();
    QAction* recent = nullptr;
    for (QAction* a : file_menu->actions())
        if (a->text().endsWith(QStringLiteral("one.ktd"))) recent = a;
    ASSERT_NE(recent, nullptr);
    // Recent entries are numbered with a mnemonic, so the first one starts with "&1 ".
    EXPECT_TRUE(recent->text().startsWith(QStringLiteral("&1 ")));
    recent->trigger();
    EXPECT_EQ(FirstLines(), std::vector<std::string>{"ONE"});

    frame->move(screen.topLeft() + QPoint(7, 9));
    frame->close();
    // Closing stores the window's current frame position and size in the profile.
    std::optional<WindowRect> kept = LoadWindowRect(defaults.Profile());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->x, frame->frameGeometry().x());
    EXPECT_EQ(kept->width, frame->frameGeometry().width());
}

TEST_F(Outside, StatusBarSaysWhereASendWent) {
    AddPages({"ABC"});
    Open();
    // Every modal dialog that opens is accepted as it is, so Send goes ahead with its default
    // choices.
    k7::test::WhenModal([](QWidget* w) { QMetaObject::invokeMethod(w, "accept"); });
    frame->Execute(CommandId::Send);
    std::string status = frame->statusBar()->currentMessage().toStdString();
    // The status message names the spool folder and the job file that was written.
    EXPECT_NE(status.find("Sent 1 pages: the job is " + (dir / "spool").string()), std::string::npos) << status;
    EXPECT_NE(status.find(".prn"), std::string::npos) << status;
}

TEST_F(Outside, CsvFilesStartTheReadFormatOnTwoLinesAndStayUnsaved) {
    // Two records with CRLF endings; the first has a second field, and that field becomes the
    // second line.
    k7::test::WriteFile(dir / "two.csv", "A,second\r\nB\r\n");
    Open();
    int lines = -1;
    k7::test::WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<ui::FormatSettingDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        lines = dialog->Model().Controls().lines;
        dialog->accept();
    });
    frame->OpenFromOutside(dir / "two.csv");
    // The format dialog opened for the import starts with a line count of 1, which is two lines.
    EXPECT_EQ(lines, 1) << "2 Lines";
    ASSERT_EQ(doc.PageCount(), 2u);
    EXPECT_EQ(doc.PageAt(0)->SecondLine, "second");
    EXPECT_TRUE(messages.entries.empty());

    // The import has no file name and is marked modified, so it counts as an unsaved Untitled
    // document.
    EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled* - K-7DuoPC");
    messages.answers = {MsgAnswer::Cancel};
    // Opening again first asks about saving, and Cancel leaves the document unchanged.
    EXPECT_EQ(frame->Files().OpenFile(dir / "two.csv"), FileOutcome::Unchanged) << "the import is unsaved: asked";
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Save changes to Untitled ?"});
}
