// CMSFlexGrid: the page grid as a thin table view offering the flexible grid's operations:
// row 0 is the header row, cells carry text, alignment and background colour, redrawing can
// be switched off, and the view reports clicks, cursor changes and where a mouse selection ends.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <QTimer>

#include <vector>

namespace k7::editor::ui {

enum class GridAlignment { Left = 1, Centre = 4 };

// The cells of rows 1 and on; rows are grid rows minus one.
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Cell {
        QString text;
        GridAlignment alignment = GridAlignment::Left;
        QColor back;  // invalid: the grid's normal background
    };

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetColumns(int count);
    void SetRows(int count);
    void RemoveRow(int row);
    void SetHeader(int col, const QString& text);
    Cell& At(int row, int col) { return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
    const Cell& At(int row, int col) const { return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
    void Changed(int row, int col);
    // While batching, changes are gathered and shown at once when the batch ends.
    void BeginBatch();
    void EndBatch();

private:
    int columns_ = 0;
    std::vector<std::vector<Cell>> rows_;
    std::vector<QString> headers_;
    bool batching_ = false;
};

class CMSFlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit CMSFlexGrid(QWidget* parent = nullptr);

    // Grid rows including the header row 0.
    int Rows() const { return model_.rowCount() + 1; }
    void SetRows(int rows);
    int Cols() const { return model_.columnCount(); }
    void SetCols(int cols) { model_.SetColumns(cols); }
    int Row() const;
    int Col() const;
    // Moves the cursor cell; rows count from the header row.
    void SetRowCol(int row, int col);
    // Where the last mouse selection ended (-1 when none).
    int MouseRow() const { return mouse_row_; }
    int MouseCol() const { return mouse_col_; }

    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    void SetHeaderText(int col, const QString& text) { model_.SetHeader(col, text); }
    void SetColWidthTwips(int col, int twips);
    void SetCellAlignment(int row, int col, GridAlignment alignment);
    void SetCellBackColor(int row, int col, const QColor& color);
    QColor CellBackColor(int row, int col) const;
    QColor BackColor() const;
    QColor BackColorFixed() const;
    // The cell's rectangle in the viewport's coordinates.
    QRect CellRect(int row, int col) const;
    void SetRedraw(bool on);
    void RemoveItem(int row);

signals:
    void Click();
    void RowColChange();
    void MouseUp();
    // A left click with Shift held on row (the cursor is left to the view).
    void ShiftClick(int row);
    // The mouse selection, still under way, reaches row.
    void MouseDrag(int row);
    void DblClick();
    void HeaderClick(int col);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void TrackMouse(const QPoint& pos);
    // While the button is held near the top or bottom edge, the grid scrolls a row at a time.
    void DragScroll();

    FlexGridModel model_;
    int mouse_row_ = -1;
    int mouse_col_ = -1;
    bool shift_press_ = false;
    QTimer* drag_timer_ = nullptr;
};

}  // namespace k7::editor::ui
