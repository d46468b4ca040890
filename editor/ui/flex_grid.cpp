// The grid's cell store and the table view's flexible-grid operations and events.
#include "editor/ui/flex_grid.h"

#include <QHeaderView>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <utility>
#include <QPalette>

namespace k7::editor::ui {

int FlexGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: valid parents have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Cell& cell = At(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole: return cell.text;
        case Qt::TextAlignmentRole:
            // Centre maps to horizontal centring; every other alignment to left.
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (cell.alignment == GridAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
        // An unset colour gives no background, so the view paints the palette's; CellBackColor
        // reports the same fallback.
        case Qt::BackgroundRole: return cell.back.isValid() ? QVariant(cell.back) : QVariant();
        default: return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header exists; the vertical one is hidden.
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(headers_.size())) return {};
    if (role == Qt::DisplayRole) return headers_[static_cast<std::size_t>(section)];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

void FlexGridModel::SetColumns(int count) {
    // A column count change touches every index, hence a full reset; rows and headers are padded
    // or cut to the new count.
    beginResetModel();
    columns_ = count;
    headers_.resize(static_cast<std::size_t>(count));
    for (auto& row : rows_) row.resize(static_cast<std::size_t>(count));
    endResetModel();
}

void FlexGridModel::SetRows(int count) {
    int now = static_cast<int>(rows_.size());
    if (count == now) return;
    // Outside a batch, growth and shrinkage are announced as row ranges, e.g. 5 to 8 rows inserts
    // 5..7; inside one, the batch's pending reset covers them.
    if (!batching_) {
        if (count > now)
            beginInsertRows({}, now, count - 1);
        else
            beginRemoveRows({}, count, now - 1);
    }
    rows_.resize(static_cast<std::size_t>(count), std::vector<Cell>(static_cast<std::size_t>(columns_)));
    if (!batching_) {
        if (count > now)
            endInsertRows();
        else
            endRemoveRows();
    }
}

void FlexGridModel::RemoveRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    if (!batching_) beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    if (!batching_) endRemoveRows();
}

void FlexGridModel::SetHeader(int col, const QString& text) {
    // col must lie within the count set by SetColumns.
    headers_[static_cast<std::size_t>(col)] = text;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void FlexGridModel::Changed(int row, int col) {
    if (!batching_) emit dataChanged(index(row, col), index(row, col));
}

// Batches don't nest: a second begin is ignored and one EndBatch closes it; edits in between are
// announced by that single reset.
void FlexGridModel::BeginBatch() {
    if (batching_) return;
    beginResetModel();
    batching_ = true;
}

void FlexGridModel::EndBatch() {
    if (!batching_) return;
    batching_ = false;
    endResetModel();
}

CMSFlexGrid::CMSFlexGrid(QWidget* parent) : QTableView(parent) {
    setModel(&model_);
    // Qt keeps no selection here; only the current index moves.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CMSFlexGrid::HeaderClick);
    drag_timer_ = new QTimer(this);
    // Every 50 ms while a drag is on, DragScroll scrolls near the edges.
    drag_timer_->setInterval(50);
    connect(drag_timer_, &QTimer::timeout, this, &CMSFlexGrid::DragScroll);
}

void CMSFlexGrid::DragScroll() {
    // The timer stops itself once the left button is up, even if the release went elsewhere.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        drag_timer_->stop();
        return;
    }
    QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    int edge = verticalHeader()->defaultSectionSize();
    // Within one row height of the top or bottom edge the view scrolls one scroll bar step;
    // elsewhere nothing happens.
    int step = pos.y() < edge ? -1 : pos.y() > viewport()->height() - edge ? 1 : 0;
    if (step == 0) return;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + step);
    // Tracking again after scrolling moves the drag's end onto the rows brought into view.
    TrackMouse(pos);
    emit MouseDrag(mouse_row_);
}

// Grid rows count the header, model rows don't: grid row r is model row r - 1 throughout, and
// SetRows(5) keeps 4 model rows; 0 is held at 0.
void CMSFlexGrid::SetRows(int rows) { model_.SetRows(std::max(rows - 1, 0)); }

int CMSFlexGrid::Row() const {
    QModelIndex i = currentIndex();
    // Back to grid numbering; -1 when there is no current cell.
    return i.isValid() ? i.row() + 1 : -1;
}

int CMSFlexGrid::Col() const {
    QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

void CMSFlexGrid::SetRowCol(int row, int col) {
    QModelIndex i = model_.index(row - 1, col);
    // Row 0, the header, and rows out of range give an invalid index and are ignored.
    if (!i.isValid()) return;
    setCurrentIndex(i);
    scrollTo(i);
}

QString CMSFlexGrid::TextMatrix(int row, int col) const {
    // Row 0 reads the header text.
    if (row == 0) return model_.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    return model_.At(row - 1, col).text;
}

void CMSFlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    model_.At(row - 1, col).text = text;
    model_.Changed(row - 1, col);
}

// 1440 twips per inch: 3800 twips at 96 dpi gives 3800 * 96 / 1440 = 253 pixels, truncated.
void CMSFlexGrid::SetColWidthTwips(int col, int twips) { setColumnWidth(col, twips * logicalDpiX() / 1440); }

void CMSFlexGrid::SetCellAlignment(int row, int col, GridAlignment alignment) {
    model_.At(row - 1, col).alignment = alignment;
    model_.Changed(row - 1, col);
}

void CMSFlexGrid::SetCellBackColor(int row, int col, const QColor& color) {
    // The header row and cells out of range are ignored.
    if (row < 1 || row >= Rows() || col < 0 || col >= Cols()) return;
    model_.At(row - 1, col).back = color;
    model_.Changed(row - 1, col);
}

QColor CMSFlexGrid::CellBackColor(int row, int col) const {
    QColor c = model_.At(row - 1, col).back;
    return c.isValid() ? c : BackColor();
}

QColor CMSFlexGrid::BackColor() const { return palette().color(QPalette::Base); }
QColor CMSFlexGrid::BackColorFixed() const { return palette().color(QPalette::Button); }

QRect CMSFlexGrid::CellRect(int row, int col) const { return visualRect(model_.index(row - 1, col)); }

// Off stops painting, then batches; on ends the batch with one reset before painting resumes.
void CMSFlexGrid::SetRedraw(bool on) {
    if (on) {
        model_.EndBatch();
        setUpdatesEnabled(true);
    } else {
        setUpdatesEnabled(false);
        model_.BeginBatch();
    }
}

void CMSFlexGrid::RemoveItem(int row) { model_.RemoveRow(row - 1); }

void CMSFlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Only a valid current index emits RowColChange; an invalid one stays silent.
    if (current.isValid()) emit RowColChange();
}

void CMSFlexGrid::TrackMouse(const QPoint& pos) {
    int row = rowAt(pos.y());
    // A point off the rows maps to row 1 above the grid and to row Rows() - 1 otherwise; a point
    // off the columns maps to the last column.
    mouse_row_ = row < 0 ? (pos.y() < 0 ? 1 : Rows() - 1) : row + 1;
    int col = columnAt(pos.x());
    mouse_col_ = col < 0 ? Cols() - 1 : col;
}

void CMSFlexGrid::mousePressEvent(QMouseEvent* event) {
    // Shift with the left button skips QTableView, so the current cell stays put and only
    // ShiftClick reports the row; the flag makes the matching release skip too.
    shift_press_ = event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier);
    if (shift_press_) {
        TrackMouse(event->position().toPoint());
        emit ShiftClick(mouse_row_);
        return;
    }
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) TrackMouse(event->position().toPoint());
}

void CMSFlexGrid::mouseMoveEvent(QMouseEvent* event) {
    // The cursor cell stays where the button went down; the drag only marks where the
    // selection ends.
    if (!(event->buttons() & Qt::LeftButton)) return;
    TrackMouse(event->position().toPoint());
    emit MouseDrag(mouse_row_);
    // The first drag move starts the auto-scroll timer.
    if (!drag_timer_->isActive()) drag_timer_->start();
}

void CMSFlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    drag_timer_->stop();
    // Clears the flag and tests its old value: the release of a Shift press emits neither Click
    // nor MouseUp.
    if (std::exchange(shift_press_, false)) return;
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    TrackMouse(event->position().toPoint());
    emit Click();
    emit MouseUp();
}

void CMSFlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler is not called; only DblClick is emitted.
    if (event->button() == Qt::LeftButton) emit DblClick();
}

}  // namespace k7::editor::ui
