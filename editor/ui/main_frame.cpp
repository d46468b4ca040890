// Main window: menus and bars from tables, command dispatch and enabling, file dialogs, help.
#include "editor/ui/main_frame.h"

#include "editor/core/app_shell.h"
#include "editor/core/default_format.h"
#include "editor/core/format_dialog.h"
#include "editor/core/strings.h"
#include "editor/ui/codepage_text.h"
#include "editor/ui/format_dialog.h"
#include "editor/ui/job_dialogs.h"
#include "editor/ui/main_view.h"
#include "editor/ui/preview_pane.h"
#include "editor/ui/tool_icons.h"
#include "editor/ui/undo_actions.h"
#include "platform/spooler.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace k7::editor::ui {
namespace {

// One menu entry: a command with its menu text, a separator, or a submenu's start and end.
struct MenuEntry {
    // The kind picks which of the other two fields count. A Command uses both id and text.
    // SubmenuBegin uses only text, as the submenu title. Separator and SubmenuEnd use neither, and
    // their id is only filler.
    enum Kind { Command, Separator, SubmenuBegin, SubmenuEnd } kind;
    CommandId id;
    std::string_view text;
};
struct MenuLayout {
    std::string_view title;
    std::vector<MenuEntry> entries;
};

// Builds a menu entry from the menu text, which may carry a shortcut after a tab; MakeAction
// splits the two.
MenuEntry Cmd(CommandId id, std::string_view text) { return {MenuEntry::Command, id, text}; }
// CommandId::New is only filler here: BuildMenus never reads the id of a separator.
MenuEntry Sep() { return {MenuEntry::Separator, CommandId::New, {}}; }

const std::vector<MenuLayout>& Menus() {
    using C = CommandId;
    using namespace text;
    // Built once, on first call, and shared by every call after. BuildMenus creates one action for
    // each Command entry, and the tool bars and toggles later look these actions up with
    // actions_.at. Any id they use must therefore appear here, or the frame throws while being
    // built.
    static const std::vector<MenuLayout> menus = {
        {kMenuFile,
         {Cmd(C::New, kMenuNew), Cmd(C::Open, kMenuOpen), Cmd(C::Add, kMenuAdd), Cmd(C::Save, kMenuSave),
          Cmd(C::SaveAs, kMenuSaveAs), Sep(), Cmd(C::Send, kMenuSend), Sep(), Cmd(C::Exit, kMenuExit)}},
        {kMenuEdit,
         {Cmd(C::Undo, kMenuUndoNothing), Cmd(C::Redo, kMenuRedoNothing), Sep(), Cmd(C::Cut, kMenuCut),
          Cmd(C::Copy, kMenuCopy), Cmd(C::Paste, kMenuPaste), Cmd(C::Delete, kMenuDelete),
          Cmd(C::SelectAll, kMenuSelectAll), Sep(),
          Cmd(C::Numbering, kMenuNumbering), Sep(), Cmd(C::PageCut, kMenuPageCut), Cmd(C::PageCopy, kMenuPageCopy),
          Cmd(C::PagePaste, kMenuPagePaste), Cmd(C::PageInsert, kMenuPageInsert),
          Cmd(C::PageDelete, kMenuPageDelete), Sep(), {MenuEntry::SubmenuBegin, C::New, kMenuFormatSetting},
          Cmd(C::PageSetting, kMenuPageSetting), Cmd(C::DefaultSetting, kMenuDefaultSetting),
          {MenuEntry::SubmenuEnd, C::New, {}}}},
        {kMenuView,
         {Cmd(C::ToggleDataBar, kMenuDataBar), Cmd(C::ToggleSendBar, kMenuSendBar),
          Cmd(C::ToggleEditBar, kMenuEditBar), Cmd(C::ToggleStatusBar, kMenuStatusBar)}},
        {kMenuRemote, {Cmd(C::StartPrint, kMenuStartPrint), Cmd(C::SaveData, kMenuSaveData)}},
        {kMenuHelp, {Cmd(C::Help, kMenuHelpEntry), Cmd(C::About, kMenuAbout)}},
    };
    return menus;
}

// Tool bar buttons; None marks a separator.
constexpr CommandId kSeparator = static_cast<CommandId>(0);
// Tool bar contents, in button order; kSeparator entries become separators.
constexpr CommandId kDataBar[] = {CommandId::New, CommandId::Open, CommandId::Save};
constexpr CommandId kSendBar[] = {CommandId::Send};
constexpr CommandId kEditBar[] = {CommandId::Cut,       CommandId::Copy,      CommandId::Paste,      CommandId::Delete,
                                  CommandId::Undo,      CommandId::Redo,      kSeparator,            CommandId::Numbering,
                                  kSeparator,           CommandId::PageCut,   CommandId::PageCopy,   CommandId::PagePaste,
                                  CommandId::PageInsert, CommandId::PageDelete};

// These four actions are made checkable after the menus are built, so each of them must be in the
// menu table above.
constexpr CommandId kToggles[] = {CommandId::ToggleDataBar, CommandId::ToggleSendBar, CommandId::ToggleEditBar,
                                  CommandId::ToggleStatusBar};

// "K-7DuoPC File(*.KTD)|*.KTD|CSV File(*.CSV)|*.CSV|" as Qt's filter, either case matching.
QString FileFilter() {
    // Splits the text at '|' and skips empty parts, so the trailing '|' adds nothing. Parts then
    // pair up as description and pattern.
    QStringList parts = Utf8(text::kFileFilter).split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    // An odd last part with no pattern is dropped. For example, "Text(*.TXT)" and "*.TXT" become
    // "Text(*.TXT) (*.TXT *.txt)", so upper- and lower-case names both match.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2 %3)").arg(parts[i], parts[i + 1], parts[i + 1].toLower());
    return filters.join(QStringLiteral(";;"));
}

// The open dialogs also offer both kinds at once, first.
QString OpenFileFilter() {
    // The combined entry comes first and so is the one selected by default; the separate kinds
    // follow, joined with ";;".
    return QStringLiteral("%1 (*.KTD *.ktd *.CSV *.csv);;").arg(Utf8(text::kBothKindsFilter)) + FileFilter();
}

}  // namespace

// setup_ is moved in before files_ is built, because it is declared earlier. That is why files_
// reads the folder from setup_ and not from the moved-from parameter. remembered_ is also built
// before view_, which keeps a reference to it.
CMainFrame::CMainFrame(CKestrelProPCDoc& doc, PageClipboard& clipboard, MessageSink& messages, FrameSetup setup,
                       QWidget* parent)
    : QMainWindow(parent), doc_(doc), messages_(messages), setup_(std::move(setup)),
      files_(doc, *this, messages, setup_.documents_folder),
      view_(new CMainViewDlg(doc, clipboard, messages, remembered_, this)) {
    // Only the maximize button is removed; the window can still be resized.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setCentralWidget(view_);
    // The menus must come first: the bars and the status bar fetch their actions from actions_
    // with at(), which throws when an action is missing.
    BuildMenus();
    BuildBars();
    BuildStatusBar();
    AddPreviewPane(*this, *view_, doc.Defaults().Profile());
    // Every state change in the view, and every clipboard change, re-runs the enabling rules, so
    // Paste follows what the clipboard holds.
    connect(view_, &CMainViewDlg::StateChanged, this, &CMainFrame::UpdateCommands);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::UpdateCommands);
    view_->Reset();
    UpdateTitle();
    // The window gets at least 840 by 560, or its size hint if that is larger.
    resize(sizeHint().expandedTo(QSize(840, 560)));
    setAcceptDrops(true);
    UpdateRecentFiles();
}

CMainFrame::~CMainFrame() {
    // The view reaches the frame's members (remembered media, command updates): it goes first.
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    // view_ is a Qt child and would otherwise be deleted only in the QWidget destructor. By then
    // remembered_ and files_ are gone, so it is deleted here while they still exist.
    delete view_;
}

QAction* CMainFrame::Action(CommandId id) const {
    // Gives nullptr for an id that has no action, where actions_.at would throw.
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* CMainFrame::MakeAction(CommandId id, std::string_view menu_text) {
    QString text = Utf8(menu_text);
    // Menu text is "label\tshortcut". For example, "&Open\tCtrl+O" gives the label "&Open" and the
    // shortcut Ctrl+O. Text with no tab gets no shortcut.
    QString shortcut = text.section(u'\t', 1);
    auto* action = new QAction(text.section(u'\t', 0, 0), this);
    if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
    CommandPrompt prompt = PromptOf(id);
    action->setStatusTip(Utf8(prompt.status));
    action->setToolTip(Utf8(prompt.tooltip));
    action->setIcon(CommandIcon(id));
    // Every trigger (menu, tool bar or shortcut) goes through Execute, so all of them share the
    // same enabling check.
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    // If an id were made twice, the map would keep only the later action, while the earlier one
    // stayed in its menu.
    actions_[id] = action;
    return action;
}

void CMainFrame::BuildMenus() {
    for (const MenuLayout& layout : Menus()) {
        QMenu* menu = menuBar()->addMenu(Utf8(layout.title));
        QMenu* target = menu;
        for (const MenuEntry& e : layout.entries) {
            switch (e.kind) {
                case MenuEntry::Command: target->addAction(MakeAction(e.id, e.text)); break;
                case MenuEntry::Separator: target->addSeparator(); break;
                // Nesting goes only one level: a submenu is always added to the top menu.
                // SubmenuEnd returns to the top menu, and later entries go there again.
                case MenuEntry::SubmenuBegin: target = menu->addMenu(Utf8(e.text)); break;
                case MenuEntry::SubmenuEnd: target = menu; break;
            }
        }
        // The enabled states are refreshed just before each menu opens, so they reflect the state
        // at that moment.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
    }
    for (CommandId id : kToggles) actions_[id]->setCheckable(true);
    // This replaces any shortcut taken from the menu text, so Redo answers to both Ctrl+Y and
    // Ctrl+Shift+Z.
    actions_[CommandId::Redo]->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
}

void CMainFrame::BuildBars() {
    // The same QAction objects as the menus use, so the enabled state and the triggers are shared
    // between menu and bar.
    auto make = [this](const char* name, std::span<const CommandId> ids) {
        auto* bar = new QToolBar(QString::fromLatin1(name), this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        bar->setIconSize(QSize(24, 24));
        for (CommandId id : ids) {
            if (id == kSeparator)
                bar->addSeparator();
            else
                bar->addAction(actions_.at(id));
        }
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    data_bar_ = make("data", kDataBar);
    send_bar_ = make("send", kSendBar);
    edit_bar_ = make("edit", kEditBar);
    const std::pair<CommandId, QWidget*> toggles[] = {{CommandId::ToggleDataBar, data_bar_},
                                                      {CommandId::ToggleSendBar, send_bar_},
                                                      {CommandId::ToggleEditBar, edit_bar_}};
    // The bars start visible, so the toggles start checked. The signal then keeps each check in
    // step with its bar, also when the bar is hidden or shown some other way than through the
    // toggle.
    for (auto [id, bar] : toggles) {
        QAction* action = actions_.at(id);
        action->setChecked(true);
        // The pairs hold QWidget*, so each one is cast back to QToolBar* to reach its
        // visibilityChanged signal.
        connect(static_cast<QToolBar*>(bar), &QToolBar::visibilityChanged, action, &QAction::setChecked);
    }
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    // A stretch of 1 lets this label take the free width on the left of the permanent panes.
    idle_ = new QLabel(Utf8(text::kIdleStatus), bar);
    bar->addWidget(idle_, 1);
    spooler_label_ = new QLabel(bar);
    // Without a spooler, the label shows the reason it could not be chosen, the same text that
    // HaveSpooler shows later.
    spooler_label_->setText(setup_.spooler ? Utf8(FormatMessage(text::kSpoolerStatus, setup_.spooler->Describe()))
                                           : Utf8(FormatMessage(text::kNoSpooler, setup_.spooler_error)));
    bar->addPermanentWidget(spooler_label_);
    // The lock-key states are not readable through the toolkit; the panes keep their place.
    for (std::string_view indicator : text::kIndicators) {
        auto* pane = new QLabel(Utf8(indicator), bar);
        pane->setEnabled(false);
        bar->addPermanentWidget(pane);
    }
    // The status bar has no visibility signal wired to its toggle, so UpdateCommands reads its
    // visibility again on every call.
    actions_.at(CommandId::ToggleStatusBar)->setChecked(true);
}

void CMainFrame::UpdateCommands() {
    const PageOperations& ops = view_->Operations();
    // Each action, menu and tool bar alike, is enabled by the view's own rules.
    for (auto& [id, action] : actions_) action->setEnabled(ops.Enabled(id));
    UpdateUndoTexts(*actions_.at(CommandId::Undo), *actions_.at(CommandId::Redo), doc_.History());
    actions_.at(CommandId::ToggleStatusBar)->setChecked(statusBar()->isVisible());
    UpdateTitle();
}

void CMainFrame::UpdateTitle() {
    // The untitled name ends in a space of its own; the title never doubles it.
    setWindowTitle(Utf8(doc_.Title()).trimmed() + (doc_.IsModified() ? QStringLiteral("* - ") : QStringLiteral(" - ")) +
                   Utf8(text::kAppTitle));
}

bool CMainFrame::HaveSpooler() {
    // Every spooler command checks here first. Without a spooler it shows the stored reason and
    // the command does nothing.
    if (setup_.spooler) return true;
    messages_.Show(FormatMessage(text::kNoSpooler, setup_.spooler_error), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

void CMainFrame::AfterFileCommand(FileOutcome outcome) {
    // Replaced and Failed both reset the view, so after a failed load it shows the document as it
    // stands now. Appended pages only need a refresh.
    if (outcome == FileOutcome::Replaced || outcome == FileOutcome::Failed) view_->Reset();
    if (outcome == FileOutcome::Appended) view_->Refresh();
    // The recent list changes only when the document has a path after Open or Save; a New document
    // leaves it alone.
    if ((outcome == FileOutcome::Replaced || outcome == FileOutcome::Saved) && !doc_.PathName().empty())
        UpdateRecentFiles();
    UpdateCommands();
}

void CMainFrame::Execute(CommandId id) {
    PageOperations& ops = view_->Operations();
    // Execute is public, so the view's rule is checked here again and not taken from the action's
    // enabled state.
    if (!ops.Enabled(id)) return;
    switch (id) {
        case CommandId::New: AfterFileCommand(files_.New()); break;
        case CommandId::Open: AfterFileCommand(files_.Open()); break;
        case CommandId::Add: AfterFileCommand(files_.Add()); break;
        case CommandId::Save: AfterFileCommand(files_.Save()); break;
        case CommandId::SaveAs: AfterFileCommand(files_.SaveAs()); break;
        case CommandId::Exit: close(); break;
        case CommandId::Send:
            // AfterJob shows a status message only when the view reports the job as sent.
            if (HaveSpooler())
                AfterJob(view_->Send(*setup_.spooler),
                         FormatMessage(text::kStatusSent, static_cast<long long>(doc_.PageCount())));
            break;
        case CommandId::Cut: view_->EditorCut(); break;
        case CommandId::Copy: view_->EditorCopy(); break;
        case CommandId::Paste: view_->EditorPaste(); break;
        case CommandId::Delete: view_->EditorDelete(); break;
        case CommandId::Numbering: view_->Numbering(); break;
        case CommandId::PageCut: ops.PageCut(); break;
        case CommandId::PageCopy: ops.PageCopy(); break;
        case CommandId::PagePaste: ops.PagePaste(); break;
        case CommandId::PageInsert: ops.PageInsert(); break;
        case CommandId::PageDelete: ops.PageDelete(); break;
        case CommandId::Undo: ops.Undo(); break;
        case CommandId::Redo: ops.Redo(); break;
        case CommandId::SelectAll: ops.SelectAll(); break;
        case CommandId::PageSetting: ops.PageSetting(); break;
        case CommandId::DefaultSetting: ops.DefaultSetting(); break;
        case CommandId::StartPrint:
            if (HaveSpooler())
                AfterJob(PrintDialog(remembered_, *setup_.spooler, messages_, this).exec() == QDialog::Accepted,
                         std::string(text::kStatusStartPrint));
            break;
        case CommandId::SaveData:
            if (HaveSpooler())
                AfterJob(SaveDataDialog(*setup_.spooler, doc_.CodePage(), messages_, this).exec() == QDialog::Accepted,
                         std::string(text::kStatusSaveData));
            break;
        // The toggle's check follows through the bar's visibilityChanged connection made in
        // BuildBars.
        case CommandId::ToggleDataBar: data_bar_->setVisible(!data_bar_->isVisible()); break;
        case CommandId::ToggleSendBar: send_bar_->setVisible(!send_bar_->isVisible()); break;
        case CommandId::ToggleEditBar: edit_bar_->setVisible(!edit_bar_->isVisible()); break;
        case CommandId::ToggleStatusBar: statusBar()->setVisible(!statusBar()->isVisible()); break;
        case CommandId::Help: Help(); break;
        case CommandId::About: About(); break;
    }
    // Runs after every command, because most commands change the document, the selection or the
    // bars.
    UpdateCommands();
}

void CMainFrame::Help() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::error_code ec;
    // The error_code form reports a missing or unreadable path as false and does not throw.
    bool exists = std::filesystem::is_regular_file(setup_.help_file, ec);
    QApplication::restoreOverrideCursor();
    if (!exists) {
        messages_.Show(HelpMissingMessage(setup_.help_file), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // The file exists but no viewer opened it, so a different message names the path.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(setup_.help_file.string()))))
        messages_.Show(FormatMessage(text::kNoHelpViewer, setup_.help_file.string()), MsgButtons::Ok,
                       MsgIcon::Exclamation);
}

void CMainFrame::About() {
    QDialog box(this);
    box.setWindowTitle(Utf8(text::kAboutTitle));
    auto* icon = new QLabel(&box);
    // The About box uses the window's own icon at 32 pixels, or the style's information icon when
    // the window has none.
    icon->setPixmap(windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32)
                                          : windowIcon().pixmap(32, 32));
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(new QLabel(Utf8(text::kAboutText), &box), 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    buttons->button(QDialogButtonBox::Ok)->setText(Utf8(text::kOkButton));
    connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(row);
    layout->addWidget(buttons);
    box.exec();
}

std::optional<std::filesystem::path> CMainFrame::ChooseOpenFile(const std::string& folder, bool add) {
    // Only the Add command gives the dialog a title; Open keeps the platform's default. A
    // cancelled dialog returns an empty name, which becomes nullopt.
    QString name = QFileDialog::getOpenFileName(this, add ? Utf8(text::kAddDialogTitle) : QString(),
                                                QString::fromStdString(folder), OpenFileFilter(), nullptr,
                                                QFileDialog::ReadOnly);
    if (name.isEmpty()) return std::nullopt;
    return std::filesystem::path(name.toStdString());
}

std::optional<std::filesystem::path> CMainFrame::ChooseSaveFile(const std::string& folder, const std::string& proposed) {
    QFileDialog dialog(this, QString(), QString::fromStdString(folder), FileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets ".ktd" added.
    dialog.setDefaultSuffix(QStringLiteral("ktd"));
    // The proposed name is trimmed, so a title with a trailing space does not leave that space in
    // the file name.
    dialog.selectFile(QString::fromStdString(proposed).trimmed());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

std::optional<PageFormat> CMainFrame::ReadFormatDialog(int mode, bool two_lines) {
    auto model = std::make_unique<FormatDialogModel>(mode, doc_.Defaults().Get(), doc_.Defaults(), doc_.CodePage());
    // With two_lines, lines choice 1 is selected in the model before the dialog shows.
    if (two_lines) model->ChooseLines(1);
    FormatSettingDialog dialog(std::move(model), messages_, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Model().Values();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // When SaveModified returns false, the event is ignored and the window stays open. The place
    // is saved only when the close really goes ahead.
    if (!files_.SaveModified()) {
        event->ignore();
        return;
    }
    SavePlace();
    event->accept();
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Runs once, on the first show. Later shows, such as restoring from minimized, keep the window
    // where it is.
    if (centred_) return;
    centred_ = true;
    if (RestorePlace()) return;
    // With no saved place, the window is centred in the free area of its screen.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

}  // namespace k7::editor::ui
