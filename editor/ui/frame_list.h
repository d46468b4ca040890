// The Format Setting dialog's frame list: a drop-down of the six frame pictures.
#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>

namespace k7::editor::ui {

// Draws each item as its frame picture: highlight colours for the selected item, the list's
// colours otherwise; "None" on the left for frame 0.
class FrameItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class FrameComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit FrameComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace k7::editor::ui
