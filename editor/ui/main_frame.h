// CMainFrame: the editor's main window. Menu with access keys and shortcuts, the data, send
// and edit tool bars, the status bar with prompts and the printer path, the file commands,
// help and About, around the one view.
#pragma once

#include "editor/core/command_ids.h"
#include "editor/core/file_commands.h"
#include "editor/core/print_dialog_model.h"
#include "editor/core/view_port.h"

#include <QMainWindow>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QToolBar;

namespace k7::platform {
class Spooler;
}

namespace k7::editor::ui {

class CMainViewDlg;

// What the frame is given by the application at start-up.
struct FrameSetup {
    std::unique_ptr<platform::Spooler> spooler;  // nullptr when no printer path could be chosen
    std::string spooler_error;                   // why, for the status bar and Send
    std::string documents_folder;                // where the file dialogs open first
    std::filesystem::path help_file;
};

class CMainFrame : public QMainWindow, public FilePort {
    Q_OBJECT
public:
    CMainFrame(CKestrelProPCDoc& doc, PageClipboard& clipboard, MessageSink& messages, FrameSetup setup,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    CMainViewDlg* View() const { return view_; }
    FileCommands& Files() { return files_; }
    QAction* Action(CommandId id) const;
    QToolBar* DataBar() const { return data_bar_; }
    QToolBar* SendBar() const { return send_bar_; }
    QToolBar* EditBar() const { return edit_bar_; }
    QLabel* IdleLabel() const { return idle_; }
    QLabel* SpoolerLabel() const { return spooler_label_; }
    RememberedMedia& Remembered() { return remembered_; }

    // Runs a command as its menu entry, tool bar button or shortcut does.
    void Execute(CommandId id);
    // Enables every command by the view's rules.
    void UpdateCommands();
    // Opens the help file in the desktop's viewer, or says where it is missing.
    void Help();
    void About();
    // A file handed over by a second start or dropped on the window: the window comes to
    // the front and opens it as Open does.
    void OpenFromOutside(const std::filesystem::path& path);

    // FilePort
    std::optional<std::filesystem::path> ChooseOpenFile(const std::string& folder, bool add) override;
    std::optional<std::filesystem::path> ChooseSaveFile(const std::string& folder, const std::string& proposed) override;
    std::optional<PageFormat> ReadFormatDialog(int mode, bool two_lines) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* MakeAction(CommandId id, std::string_view menu_text);
    void BuildMenus();
    void BuildBars();
    void BuildStatusBar();
    void AfterFileCommand(FileOutcome outcome);
    void UpdateTitle();
    bool HaveSpooler();
    // The window's place and the recent files, kept in the profile (main_frame_session.cpp).
    bool RestorePlace();
    void SavePlace();
    void UpdateRecentFiles();
    void AfterJob(bool sent, const std::string& what);

    CKestrelProPCDoc& doc_;
    MessageSink& messages_;
    FrameSetup setup_;
    RememberedMedia remembered_;
    FileCommands files_;
    CMainViewDlg* view_;
    std::map<CommandId, QAction*> actions_;
    QToolBar* data_bar_ = nullptr;
    QToolBar* send_bar_ = nullptr;
    QToolBar* edit_bar_ = nullptr;
    QLabel* idle_ = nullptr;
    QLabel* spooler_label_ = nullptr;
    bool centred_ = false;
    std::vector<QAction*> recent_actions_;
};

}  // namespace k7::editor::ui
