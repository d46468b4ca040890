// The form view: layout, grid filling and colours, line editors, keyboard rules, dialogs.
#include "editor/ui/main_view.h"

#include "editor/core/default_format.h"
#include "editor/core/display_fields.h"
#include "editor/core/format_dialog.h"
#include "editor/core/strings.h"
#include "editor/ui/codepage_text.h"
#include "editor/ui/display_field.h"
#include "editor/ui/flex_grid.h"
#include "editor/ui/format_dialog.h"
#include "editor/ui/job_dialogs.h"
#include "editor/ui/numbering_dialog.h"
#include "editor/ui/preflight_view.h"
#include "platform/codepage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace k7::editor::ui {
namespace {

// kWhite marks the current cell and kCyan the selected rows in the selection column.
const QColor kWhite(255, 255, 255);
const QColor kCyan(0, 255, 255);

// The keys that start an in-place edit when typed on the grid: Backspace, Space and every
// key that types a printable character (letters, digits, punctuation, the keypad).
bool IsTypingKey(const QKeyEvent* key) {
    // For example, Shift+A types "A" and counts. An arrow key has empty text, and Tab's text is
    // not printable, so neither counts.
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Space) return true;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Keeps a flag set for one scope.
class Flag {
public:
    // Restores the earlier value rather than false, so a nested Flag leaves the outer one still
    // set.
    explicit Flag(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~Flag() { flag_ = old_; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace

CMainViewDlg::CMainViewDlg(CKestrelProPCDoc& doc, PageClipboard& clipboard, MessageSink& messages,
                           RememberedMedia& remembered, QWidget* parent)
    : QWidget(parent), doc_(doc), messages_(messages), remembered_(remembered), ops_(doc, *this, clipboard, messages) {
    // The grid and the editors must exist before FirstInitialise sets the columns and reads the
    // grid's colours.
    BuildLayout();
    FirstInitialise();
}

void CMainViewDlg::BuildLayout() {
    const DisplayTexts initial = DisplayTextsOf(doc_.Defaults().Get());
    auto* group = new QGroupBox(this);
    auto* strip = new QGridLayout(group);
    const std::string* texts[] = {&initial.orientation,    &initial.set_length,      &initial.alignment,
                                  &initial.character_size, &initial.character_space, &initial.lines};
    // Label order: Orientation, Frame, Set Length, Alignment, Character Size, Character Space, Lines.
    for (int column = 0, field = 0; column < 7; ++column) {
        strip->addWidget(new QLabel(Utf8(text::kDisplayLabels[column]), group), 0, column, Qt::AlignHCenter);
        QWidget* widget;
        if (column == 1) {
            widget = frame_field_ = new FramePictureField(group);
        } else {
            widget = fields_[static_cast<std::size_t>(field)] = new DisplayField(Utf8(*texts[field]), group);
            ++field;
        }
        strip->addWidget(widget, 1, column);
    }
    setting_ = new QPushButton(Utf8(text::kSettingButton), group);
    // With TabFocus, a mouse click on the button does not take the keyboard focus away from the
    // grid.
    setting_->setFocusPolicy(Qt::TabFocus);
    strip->addWidget(setting_, 1, 7);
    connect(setting_, &QPushButton::clicked, this, [this] {
        ops_.PageSetting();
        emit StateChanged();
    });

    grid_ = new CMSFlexGrid(this);
    grid_->setAttribute(Qt::WA_InputMethodEnabled);
    grid_->installEventFilter(this);
    for (int line = 0; line < 2; ++line) {
        // The editors are children of the viewport, so the cell rectangles that EditorOpened uses
        // place them right over their cells.
        auto* editor = new QLineEdit(grid_->viewport());
        editor->setFrame(false);
        editor->hide();
        editor->setEnabled(false);
        editor->installEventFilter(this);
        connect(editor, &QLineEdit::textEdited, this, [this, line, editor](const QString& text) {
            ops_.OnEditorTextEdited(line, ToUtf8(text), editor->cursorPosition());
            emit StateChanged();
        });
        editors_[static_cast<std::size_t>(line)] = editor;
    }
    connect(grid_, &CMSFlexGrid::RowColChange, this, [this] {
        // Moves that the view makes itself (SetRowCol during RowsChanged and CursorMoved) would
        // otherwise come back into the page operations as user moves.
        if (syncing_) return;
        ops_.OnCursorChanged(grid_->Row(), grid_->Col());
    });
    connect(grid_, &CMSFlexGrid::MouseUp, this, [this] { ops_.OnMouseReleased(grid_->MouseRow()); });
    connect(grid_, &CMSFlexGrid::ShiftClick, this, [this](int row) { ops_.ExtendSelection(row); });
    // While dragging, only the painting follows the mouse; the selection itself is set on mouse
    // release. Row 0 is the header, so rows at 0 or below paint nothing.
    connect(grid_, &CMSFlexGrid::MouseDrag, this, [this](int row) {
        int from = ops_.State().current_row;
        if (from > 0 && row > 0) PaintSelection(std::min(from, row), std::max(from, row));
    });
    connect(grid_, &CMSFlexGrid::DblClick, this, [this] {
        ops_.StartEdit();
        emit StateChanged();
    });
    connect(grid_, &CMSFlexGrid::HeaderClick, this, [this](int col) { ops_.OnHeaderClicked(col); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(grid_, 1);
}

void CMainViewDlg::FirstInitialise() {
    grid_->SetCols(kGridColumns);
    for (int col = 0; col < kGridColumns; ++col) {
        grid_->SetHeaderText(col, Utf8(kGridColumnLayouts[col].header));
        grid_->SetColWidthTwips(col, kGridColumnLayouts[col].width_twips);
    }
    // These colours are kept so that cells can be painted back after the cursor or selection
    // colour leaves them.
    fixed_ = grid_->BackColorFixed();
    normal_ = grid_->BackColor();
}

void CMainViewDlg::WriteRow(int row) {
    for (int col = 0; col < kGridColumns; ++col) {
        grid_->SetTextMatrix(row, col, FromCodePage(doc_.CodePage(), CellText(doc_, row, col)));
        grid_->SetCellAlignment(row, col, static_cast<GridAlignment>(kGridColumnLayouts[col].alignment));
        // Columns up to kColPage take the fixed colour; the others get a default-constructed,
        // invalid QColor.
        grid_->SetCellBackColor(row, col, col <= kColPage ? fixed_ : QColor());
    }
}

void CMainViewDlg::RowsChanged(int first_row) {
    Flag syncing(syncing_);
    // A whole refill is written with redrawing off; a row or two is written in place.
    bool refill = first_row <= 1;
    if (refill) grid_->SetRedraw(false);
    int rows = ops_.GridRows();
    grid_->SetRows(rows);
    for (int row = std::max(first_row, 1); row < rows; ++row) WriteRow(row);
    if (refill) {
        grid_->SetRedraw(true);
        // A refill writes every row's colours again, so the old cursor and selection marks no
        // longer exist and are forgotten.
        painted_first_ = painted_last_ = cursor_row_ = cursor_col_ = -1;
    }
    const ViewState& s = ops_.State();
    if (s.current_row > 0) grid_->SetRowCol(s.current_row, std::max(s.current_col, 0));
    emit StateChanged();
}

void CMainViewDlg::CellChanged(int row, int col) {
    grid_->SetTextMatrix(row, col, FromCodePage(doc_.CodePage(), CellText(doc_, row, col)));
}

void CMainViewDlg::CursorMoved() {
    Flag syncing(syncing_);
    const ViewState& s = ops_.State();
    // The last cursor cell goes back to its base colour before the new one is painted white.
    // Column 0 is never painted white.
    if (cursor_row_ > 0 && cursor_col_ >= 0)
        grid_->SetCellBackColor(cursor_row_, cursor_col_, cursor_col_ <= kColPage ? fixed_ : QColor());
    if (s.current_row > 0 && s.current_col > 0) grid_->SetCellBackColor(s.current_row, s.current_col, kWhite);
    PaintSelection(s.sel_first, s.sel_last);
    cursor_row_ = s.current_row;
    cursor_col_ = s.current_col;
    // Flag keeps this move from coming back through RowColChange.
    if (s.current_row > 0 && s.current_col >= 0) grid_->SetRowCol(s.current_row, s.current_col);
    emit StateChanged();
}

void CMainViewDlg::PaintSelection(int first, int last) {
    int rows = grid_->Rows();
    // The old marked range goes back to the fixed colour first. For example, a range of 3 to 5
    // changed to 4 to 7 clears rows 3 to 5, then paints 4 to 7. Rows are kept within 1 to
    // Rows()-1, and a range with first > last (such as -1 to -1) paints nothing.
    for (int row = std::max(painted_first_, 1); row <= painted_last_ && row < rows; ++row)
        grid_->SetCellBackColor(row, kColSelection, fixed_);
    for (int row = std::max(first, 1); row <= last && row < rows; ++row) grid_->SetCellBackColor(row, kColSelection, kCyan);
    painted_first_ = first;
    painted_last_ = last;
}

void CMainViewDlg::PageShown() {
    const CPageObj& page = ops_.CurrentPage();
    const DisplayTexts d = DisplayTextsOf(page);
    const std::string* texts[] = {&d.orientation,    &d.set_length,      &d.alignment,
                                  &d.character_size, &d.character_space, &d.lines};
    // The texts follow the same order as in BuildLayout, which skipped the frame column.
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->SetText(Utf8(*texts[i]));
    frame_field_->SetFrame(d.frame);
    bool editing = false;
    // Showing a page closes any open editor and loads both lines into the editors, even while they
    // are hidden.
    for (int line = 0; line < 2; ++line) {
        QLineEdit* editor = Editor(line);
        editing |= editor->hasFocus();
        editor->setText(FromCodePage(doc_.CodePage(), page.Line(line)));
        editor->hide();
        editor->setEnabled(false);
        editor->setGeometry(0, 0, 0, 0);
    }
    // A hidden editor gives its focus back to the grid, not to the next control in the chain.
    if (editing) grid_->setFocus(Qt::OtherFocusReason);
}

void CMainViewDlg::EditorOpened(int line) {
    const ViewState& s = ops_.State();
    QRect cell = grid_->CellRect(s.current_row, kColFirstLine + line);
    QLineEdit* editor = Editor(line);
    QLineEdit* other = Editor(1 - line);
    other->hide();
    other->setGeometry(0, 0, 0, 0);
    // The editor sits one pixel inside the cell on every side, so the grid lines stay visible. The
    // other line's editor is hidden first.
    editor->setGeometry(cell.adjusted(1, 1, -1, -1));
    editor->setEnabled(true);
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    // end(false) puts the caret after the last character without selecting the text.
    editor->end(false);
}

void CMainViewDlg::EditorClosed() {
    for (QLineEdit* editor : editors_) {
        editor->hide();
        editor->setGeometry(0, 0, 0, 0);
    }
    grid_->setFocus(Qt::OtherFocusReason);
}

void CMainViewDlg::EditorTextReset(int line, const std::string& utf8, int caret) {
    QLineEdit* editor = Editor(line);
    editor->setText(Utf8(utf8));
    editor->setCursorPosition(caret);
}

void CMainViewDlg::SettingEnabled(bool enabled) { setting_->setEnabled(enabled); }

void CMainViewDlg::Busy(bool busy) {
    // Override cursors stack in Qt, so every Busy(true) needs its own Busy(false).
    setEnabled(!busy);
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Disabling took the focus away from the view; the grid takes it back.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus)) grid_->setFocus(Qt::OtherFocusReason);
}

std::optional<PageFormat> CMainViewDlg::ChangeFormatDialog(const PageFormat& initial, std::optional<PageRange> range) {
    auto model = std::make_unique<FormatDialogModel>(kModeChangeFormat, initial, doc_.Defaults(), doc_.CodePage(),
                                                     &doc_, range);
    FormatSettingDialog dialog(std::move(model), messages_, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Model().Values();
}

std::optional<bool> CMainViewDlg::DefaultSettingDialog() {
    auto model = std::make_unique<FormatDialogModel>(kModeDefaultSetting, doc_.Defaults().Get(), doc_.Defaults(),
                                                     doc_.CodePage());
    FormatSettingDialog dialog(std::move(model), messages_, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // A cancel gives nullopt; OK gives whether the settings apply to the current page only.
    return dialog.Model().Controls().apply_to_current_only;
}

std::optional<NumberingChoice> CMainViewDlg::NumberingDialog(int digits) {
    ui::NumberingDialog dialog(digits, doc_.CodePage(), messages_, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Model().Choice();
}

std::optional<SendChoices> CMainViewDlg::SendDialog() {
    ui::SendDialog dialog(remembered_, doc_.CodePage(), messages_, this);
    PreflightView* preflight = dialog.ShowPreflight(PreflightOf(doc_.Pages(), doc_.CodePage()));
    connect(preflight, &PreflightView::PageChosen, this,
            [this](std::size_t page) { ops_.OnCursorChanged(static_cast<int>(page) + 1, kColFirstLine); });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Model().Choices();
}

QLineEdit* CMainViewDlg::FocusedEditor() const {
    EditorFocus focus = ops_.State().focus;
    // Any focus other than None is used directly as the line index of the editor.
    return focus == EditorFocus::None ? nullptr : Editor(static_cast<int>(focus));
}

void CMainViewDlg::Numbering() {
    QLineEdit* editor = FocusedEditor();
    if (!editor) return;
    // The caret is the end of the selection, as a byte offset into the line's code page text.
    int end = editor->hasSelectedText() ? editor->selectionEnd() : editor->cursorPosition();
    std::string before = ToUtf8(editor->text().left(end));
    std::size_t caret = doc_.CodePage().FromUtf8(before).value_or(std::string()).size();
    ops_.Numbering(caret);
    emit StateChanged();
}

bool CMainViewDlg::Send(platform::Spooler& spooler) {
    bool sent = ops_.Send(spooler);
    emit StateChanged();
    return sent;
}

void CMainViewDlg::EditorCut() {
    if (QLineEdit* editor = FocusedEditor()) editor->cut();
}

void CMainViewDlg::EditorCopy() {
    if (QLineEdit* editor = FocusedEditor()) editor->copy();
}

void CMainViewDlg::EditorPaste() {
    if (QLineEdit* editor = FocusedEditor()) editor->paste();
}

void CMainViewDlg::EditorDelete() {
    QLineEdit* editor = FocusedEditor();
    // Delete acts only on selected text; with no selection it does nothing.
    if (editor && editor->hasSelectedText()) editor->del();
}

bool CMainViewDlg::GridKey(QKeyEvent* key) {
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::ShiftModifier) {
        // Shift+Up and Shift+Down extend the selection by one row from the current row.
        ops_.ExtendSelection(ops_.State().current_row + (key->key() == Qt::Key_Up ? -1 : 1));
        return true;
    }
    bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter && !IsTypingKey(key)) return false;
    auto outcome = ops_.OnGridKey(enter ? PageOperations::GridKey::Enter : PageOperations::GridKey::Typing,
                                  key->modifiers() & Qt::ControlModifier);
    if (outcome.forward) {
        // The editor that has just opened is the one of the cursor's column.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(Editor(ops_.State().current_col - kColFirstLine), &copy);
    }
    emit StateChanged();
    // When not consumed, the grid gets the key as usual.
    return outcome.consumed;
}

bool CMainViewDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_) {
        if (event->type() == QEvent::KeyPress) return GridKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::InputMethod) {
            auto* im = static_cast<QInputMethodEvent*>(event);
            // An empty commit (pre-edit only) is left to the grid. A commit opens the editor and
            // then goes to it, just as a typed key does.
            if (im->commitString().isEmpty() || !ops_.OnGridKey(PageOperations::GridKey::Typing, false).forward)
                return false;
            QCoreApplication::sendEvent(Editor(ops_.State().current_col - kColFirstLine), event);
            return true;
        }
        return false;
    }
    for (int line = 0; line < 2; ++line) {
        if (watched != Editor(line)) continue;
        switch (event->type()) {
            case QEvent::KeyPress: {
                int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Escape) {
                    ops_.OnEditorEscape();
                    emit StateChanged();
                    return true;
                }
                // Tab is taken here too, so it ends the edit rather than moving the focus to the
                // next control.
                if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab) return false;
                ops_.OnEditorEnterOrTab();
                emit StateChanged();
                return true;
            }
            case QEvent::FocusIn:
                // Focus values 0 and 1 match the editor lines.
                ops_.OnEditorFocus(static_cast<EditorFocus>(line));
                emit StateChanged();
                return false;
            case QEvent::FocusOut:
                // A menu opening over the editor leaves it the focus for the commands.
                if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                    ops_.OnEditorFocus(EditorFocus::None);
                    emit StateChanged();
                }
                return false;
            default: return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace k7::editor::ui
