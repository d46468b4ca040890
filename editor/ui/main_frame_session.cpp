// The main window's dealings beyond its commands: its place and the recent files in the
// profile, files dropped on it or handed over by a second start, and job feedback.
#include "editor/core/default_format.h"
#include "editor/core/strings.h"
#include "editor/core/window_session.h"
#include "editor/ui/codepage_text.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/main_view.h"
#include "platform/spooler.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>

namespace k7::editor::ui {
namespace {

// The first local .ktd or .csv file the drag carries.
std::optional<std::filesystem::path> DroppedDocument(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    for (const QUrl& url : data->urls()) {
        QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
        if (url.isLocalFile() && (suffix == u"ktd" || suffix == u"csv"))
            return std::filesystem::path(url.toLocalFile().toStdString());
    }
    return std::nullopt;
}

constexpr int kStatusMilliseconds = 10000;

}  // namespace

void CMainFrame::OpenFromOutside(const std::filesystem::path& path) {
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    if (!view_->Operations().Enabled(CommandId::Open)) return;  // a line edit is open
    AfterFileCommand(files_.OpenFile(path));
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedDocument(event->mimeData())) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    std::optional<std::filesystem::path> path = DroppedDocument(event->mimeData());
    if (!path) return;
    event->acceptProposedAction();
    OpenFromOutside(*path);
}

bool CMainFrame::RestorePlace() {
    std::optional<WindowRect> saved = LoadWindowRect(doc_.Defaults().Profile());
    QScreen* target = saved ? QGuiApplication::screenAt(QPoint(saved->x, saved->y)) : nullptr;
    if (!target) target = screen();
    if (!saved || !target) return false;
    QRect free = target->availableGeometry();
    WindowRect fitted = FitToScreen(*saved, {free.x(), free.y(), free.width(), free.height()});
    // The saved place is the frame's; the window manager adds its decoration around the client.
    QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    resize(std::max(fitted.width - frame.left() - frame.right(), minimumWidth()),
           std::max(fitted.height - frame.top() - frame.bottom(), minimumHeight()));
    move(fitted.x, fitted.y);
    return true;
}

void CMainFrame::SavePlace() {
    QRect place = frameGeometry();
    SaveWindowRect(doc_.Defaults().Profile(), {place.x(), place.y(), place.width(), place.height()});
}

void CMainFrame::UpdateRecentFiles() {
    const platform::Profile& profile = doc_.Defaults().Profile();
    std::vector<std::string> files = doc_.PathName().empty() ? LoadRecentFiles(profile)
                                                             : RememberRecentFile(profile, doc_.PathName().string());
    for (QAction* a : recent_actions_) delete a;
    recent_actions_.clear();
    QAction* exit = Action(CommandId::Exit);
    QMenu* file_menu = menuBar()->actions().front()->menu();
    for (std::size_t i = 0; i < files.size(); ++i) {
        QString name = QString::fromStdString(files[i]);
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name), this);
        connect(a, &QAction::triggered, this, [this, path = files[i]] {
            if (view_->Operations().Enabled(CommandId::Open)) AfterFileCommand(files_.OpenFile(path));
        });
        file_menu->insertAction(exit, a);
        recent_actions_.push_back(a);
    }
    if (!files.empty()) recent_actions_.push_back(file_menu->insertSeparator(exit));
}

void CMainFrame::AfterJob(bool sent, const std::string& what) {
    if (!sent || !setup_.spooler) return;
    // The job itself (queue and job id, or spool file) where the spooler names it.
    std::string job = setup_.spooler->LastJob();
    if (job.empty()) job = setup_.spooler->Describe();
    statusBar()->showMessage(Utf8(FormatMessage(what, job)), kStatusMilliseconds);
}

}  // namespace k7::editor::ui
