// CMainViewDlg: the editor's form view. The seven display fields with the "Setting" button,
// the page grid and the two in-place line editors, driven by the page operations.
#pragma once

#include "editor/core/document.h"
#include "editor/core/page_operations.h"
#include "editor/core/print_dialog_model.h"

#include <QColor>
#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;

namespace k7::platform {
class Spooler;
}

namespace k7::editor::ui {

class CMSFlexGrid;
class DisplayField;
class FramePictureField;

class CMainViewDlg : public QWidget, public ViewPort {
    Q_OBJECT
public:
    CMainViewDlg(CKestrelProPCDoc& doc, PageClipboard& clipboard, MessageSink& messages, RememberedMedia& remembered,
                 QWidget* parent = nullptr);

    PageOperations& Operations() { return ops_; }
    CMSFlexGrid* Grid() const { return grid_; }
    QLineEdit* Editor(int line) const { return editors_[static_cast<std::size_t>(line)]; }
    enum TextField { kOrientation, kSetLength, kAlignment, kCharacterSize, kCharacterSpace, kLines };
    DisplayField* Field(TextField field) const { return fields_[field]; }
    FramePictureField* FrameField() const { return frame_field_; }
    QPushButton* SettingButton() const { return setting_; }

    // After start-up, New and Open: the grid refilled, cursor on row 1, column 2.
    void Reset() { ops_.Reset(); }
    // The document changed outside the view (Add): refilled, the cursor kept.
    void Refresh() { ops_.Refresh(); }

    // Commands of the view.
    void Numbering();
    // Whether the job was sent.
    bool Send(platform::Spooler& spooler);
    void EditorCut();
    void EditorCopy();
    void EditorPaste();
    void EditorDelete();

    // ViewPort
    void RowsChanged(int first_row) override;
    void CellChanged(int row, int col) override;
    void CursorMoved() override;
    void PageShown() override;
    void EditorOpened(int line) override;
    void EditorClosed() override;
    void EditorTextReset(int line, const std::string& utf8, int caret) override;
    void SettingEnabled(bool enabled) override;
    void Busy(bool busy) override;
    std::optional<PageFormat> ChangeFormatDialog(const PageFormat& initial, std::optional<PageRange> range) override;
    std::optional<bool> DefaultSettingDialog() override;
    std::optional<NumberingChoice> NumberingDialog(int digits) override;
    std::optional<SendChoices> SendDialog() override;

signals:
    // Something that the enabling of commands depends on may have changed.
    void StateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void FirstInitialise();
    void WriteRow(int row);
    QLineEdit* FocusedEditor() const;
    bool GridKey(QKeyEvent* key);
    // The Selection column shows rows first..last selected, and no others.
    void PaintSelection(int first, int last);

    CKestrelProPCDoc& doc_;
    MessageSink& messages_;
    RememberedMedia& remembered_;
    PageOperations ops_;
    CMSFlexGrid* grid_ = nullptr;
    std::array<QLineEdit*, 2> editors_{};
    std::array<DisplayField*, 6> fields_{};
    FramePictureField* frame_field_ = nullptr;
    QPushButton* setting_ = nullptr;
    QColor fixed_, normal_;
    int painted_first_ = -1, painted_last_ = -1;
    int cursor_row_ = -1, cursor_col_ = -1;
    bool syncing_ = false;
};

}  // namespace k7::editor::ui
