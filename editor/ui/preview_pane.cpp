// Preview pane and its dock: zoom, strip mode, and the profile's memory of the pane.
#include "editor/ui/preview_pane.h"

#include "editor/core/page_operations.h"
#include "editor/core/piece_geometry.h"
#include "editor/core/strings.h"
#include "editor/preview/piece_renderer.h"
#include "editor/ui/codepage_text.h"
#include "editor/ui/main_view.h"
#include "platform/profile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace k7::editor::ui {
namespace {

// Combo entries 1 to 4 map to these zooms; entry 0 is "Fit to width".
constexpr double kZooms[] = {2, 4, 8, 16};  // pixels per mm after "Fit to width"
// Bounds, in pixels per mm, for a fitted scale only.
constexpr double kMinScale = 1, kMaxScale = 40;
constexpr int kMinimumHeight = 140;  // pixels: a piece of 12 mm at 8 pixels per mm and its ruler
// A strip of a large selection is cut here, so that it stays readable within the longest picture.
constexpr std::size_t kMaxStripPages = 100;
// Profile keys that remember whether the pane was shown.
constexpr std::string_view kProfileSection = "Preview";
constexpr std::string_view kProfilePane = "Pane";

}  // namespace

// The renderer draws with the document's code page; picture_ gets its owner when handed to the
// scroll area, and image_ stays empty until Follow renders.
PreviewPane::PreviewPane(const PageOperations& ops, QWidget* parent)
    : QWidget(parent), ops_(ops), renderer_(std::make_unique<preview::PieceRenderer>(ops.Document().CodePage())),
      zoom_(new QComboBox(this)), strip_(new QCheckBox(Utf8(text::kPreviewStrip), this)),
      scroll_(new QScrollArea(this)), picture_(new QLabel), image_(std::make_unique<QImage>()) {
    zoom_->addItem(Utf8(text::kPreviewFitWidth));
    for (double z : kZooms) zoom_->addItem(Utf8(text::kPreviewZoom).arg(z));
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_->setWidget(picture_);
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Base);
    scroll_->setMinimumHeight(kMinimumHeight);

    auto* controls = new QHBoxLayout;
    controls->addWidget(zoom_);
    controls->addWidget(strip_);
    controls->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(scroll_, 1);
    // A change of zoom or strip mode renders again.
    connect(zoom_, &QComboBox::currentIndexChanged, this, &PreviewPane::Follow);
    connect(strip_, &QCheckBox::toggled, this, &PreviewPane::Follow);
}

PreviewPane::~PreviewPane() = default;

const QImage& PreviewPane::Picture() const { return *image_; }

// Pieces lie end to end: lengths add up and the height is the widest piece. In strip mode pages
// without lettering add nothing.
QSizeF PreviewPane::Extent() const {
    QSizeF extent(0, 0);
    for (const CPageObj& page : shown_) {
        if (strip_->isChecked() && !page.HoldsLettering()) continue;
        PieceGeometry piece = GeometryOf(page, ops_.Document().CodePage());
        extent.rwidth() += piece.length;
        extent.setHeight(std::max(extent.height(), piece.width));
    }
    return extent;
}

// With no length a fixed zoom or kMinScale is used. longest keeps the picture within the
// renderer's maximum length, less a pixel per shown piece; both a fixed zoom and a fit are capped
// by it.
double PreviewPane::Scale() const {
    const QSizeF extent = Extent();
    const double length = extent.width();
    if (length <= 0) return zoom_->currentIndex() > 0 ? kZooms[zoom_->currentIndex() - 1] : kMinScale;
    // A long strip is drawn smaller rather than cut: each piece may round up by a pixel.
    const double longest = (preview::PieceRenderer::kMaxLength - static_cast<double>(shown_.size())) / length;
    if (zoom_->currentIndex() > 0) return std::min(kZooms[zoom_->currentIndex() - 1], longest);
    // Fit uses the viewport less a 2-pixel border and the caption height: 602 pixels across for
    // 100 mm gives 6 pixels per mm, unless the height allows less; the result is then kept within
    // 1 to 40.
    const double across = scroll_->viewport()->width() - 2;
    const double down = scroll_->viewport()->height() - 2 - preview::PieceRenderer::kCaptionHeight;
    const double fit = std::min(across / length, down / extent.height());
    return std::min(std::clamp(fit, kMinScale, kMaxScale), longest);
}

// Rows are 1-based and document pages 0-based. The current row comes from the view state's page
// rather than the document, so edits not yet stored are shown. With no selection (sel_first below
// 1) or strip mode off, only the current page is shown; a strip stops at kMaxStripPages.
void PreviewPane::Follow() {
    const ViewState& state = ops_.State();
    shown_.clear();
    if (strip_->isChecked() && state.sel_first >= 1) {
        const CKestrelProPCDoc& doc = ops_.Document();
        for (int row = state.sel_first; row <= state.sel_last && shown_.size() < kMaxStripPages; ++row) {
            if (row == state.current_row)
                shown_.push_back(state.current_page);
            else if (const CPageObj* page = doc.PageAt(static_cast<std::size_t>(row - 1)))
                shown_.push_back(*page);
        }
    } else {
        shown_.push_back(state.current_page);
    }
    // shown_ is kept up to date while hidden, but rendering waits; showEvent calls Follow again.
    if (!isVisible()) return;
    const double scale = Scale();
    if (strip_->isChecked()) {
        // The pointers point into shown_, which does not change while the strip is drawn.
        std::vector<const CPageObj*> pages;
        for (const CPageObj& page : shown_) pages.push_back(&page);
        *image_ = renderer_->Strip(pages, scale);
    } else {
        *image_ = renderer_->Piece(shown_.front(), scale);
    }
    picture_->setPixmap(QPixmap::fromImage(*image_));
}

// Only "Fit to width" depends on the viewport size, so only it renders again on a resize.
void PreviewPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (zoom_->currentIndex() == 0) Follow();
}

void PreviewPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Follow();
}

// The dock starts at the bottom; its visibility comes from the profile, hidden when the key is
// missing (0).
PreviewPane* AddPreviewPane(QMainWindow& frame, CMainViewDlg& view, const platform::Profile& profile) {
    auto* dock = new QDockWidget(Utf8(text::kPreviewPane), &frame);
    dock->setObjectName(QStringLiteral("PreviewPane"));
    // Only the View menu hides the pane, so the profile always learns of it.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* pane = new PreviewPane(view.Operations(), dock);
    dock->setWidget(pane);
    frame.addDockWidget(Qt::BottomDockWidgetArea, dock);
    const bool shown = profile.GetInt(kProfileSection, kProfilePane, 0) != 0;
    dock->setVisible(shown);

    // The dock's own toggle works only for a closable dock; this one is hidden only from here.
    auto* toggle = new QAction(Utf8(text::kPreviewPane), dock);
    toggle->setCheckable(true);
    toggle->setChecked(shown);
    // The toggle is added to each top-level menu whose text matches the View menu's; with none,
    // the pane cannot be toggled.
    for (QAction* menu : frame.menuBar()->actions())
        if (menu->menu() && menu->text() == Utf8(text::kMenuView)) menu->menu()->addAction(toggle);
    // Each toggle writes 1 or 0 so that the next start restores the pane as it was left.
    QObject::connect(toggle, &QAction::toggled, dock, [dock, profile](bool on) {
        dock->setVisible(on);
        profile.WriteInt(kProfileSection, kProfilePane, on ? 1 : 0);
    });
    // The view's StateChanged covers cursor, selection and edits, so the preview follows each of
    // them.
    QObject::connect(&view, &CMainViewDlg::StateChanged, pane, &PreviewPane::Follow);
    // Fills shown_ at once, even while the dock is hidden.
    pane->Follow();
    return pane;
}

}  // namespace k7::editor::ui
