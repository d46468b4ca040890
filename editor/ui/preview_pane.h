// The preview pane: the page under the cursor drawn at true scale (or the selected pages as a
// strip), following the cursor and every edit; docked beside the grid.
#pragma once

#include "editor/core/page.h"

#include <QSizeF>
#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QMainWindow;
class QScrollArea;

namespace k7::platform {
class Profile;
}
namespace k7::preview {
class PieceRenderer;
}

namespace k7::editor {
class PageOperations;
}

namespace k7::editor::ui {

class CMainViewDlg;

class PreviewPane : public QWidget {
    Q_OBJECT
public:
    PreviewPane(const PageOperations& ops, QWidget* parent = nullptr);
    ~PreviewPane() override;

    // Draws the current page, or the selected pages in strip mode, again.
    void Follow();
    // Pixels per millimetre the pane draws at: the chosen zoom, or what fits the width (and,
    // for a short piece, the height).
    double Scale() const;

    QComboBox* Zoom() const { return zoom_; }
    QCheckBox* StripBox() const { return strip_; }
    // What the pane shows now.
    const std::vector<CPageObj>& Pages() const { return shown_; }
    const QImage& Picture() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The shown pieces' length one after another and the widest of them, in mm.
    QSizeF Extent() const;

    const PageOperations& ops_;
    std::unique_ptr<preview::PieceRenderer> renderer_;
    QComboBox* zoom_;
    QCheckBox* strip_;
    QScrollArea* scroll_;
    QLabel* picture_;
    std::vector<CPageObj> shown_;
    std::unique_ptr<QImage> image_;
};

// Docks a preview pane in the frame, with its toggle in the View menu; whether it is shown is
// kept in the profile. The pane follows the view.
PreviewPane* AddPreviewPane(QMainWindow& frame, CMainViewDlg& view, const platform::Profile& profile);

}  // namespace k7::editor::ui
