// Frame list items and the closed drop-down drawn as frame pictures.
#include "editor/ui/frame_list.h"

#include "editor/core/frame_picture.h"
#include "editor/ui/display_field.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace k7::editor::ui {
namespace {

// A picture of kind Nothing draws nothing, not even the background. Otherwise the rectangle is
// filled with the highlight or base colour, and the picture is drawn on top.
void PaintItem(QPainter& painter, const QRect& rect, int frame, bool selected, const QPalette& palette) {
    FramePicture picture = ListFramePicture(frame, ToRect(rect));
    if (picture.kind == FramePicture::Kind::Nothing) return;
    QColor back = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
    QColor pen = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
    painter.fillRect(rect, back);
    // On a selected item, a picture of kind Word uses a white pen instead of the palette's
    // highlighted-text colour.
    if (picture.kind == FramePicture::Kind::Word && selected) pen = Qt::white;
    PaintFramePicture(painter, picture, pen, back, Qt::AlignLeft);
}

}  // namespace

void FrameItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The frame number is read from the item's user data, which the FrameComboBox constructor
    // stores.
    int frame = index.data(Qt::UserRole).toInt();
    PaintItem(*painter, option.rect, frame, option.state & QStyle::State_Selected, option.palette);
}

QSize FrameItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Width is that of the text "NoneNoneNone"; height is the font height plus 8 pixels.
    return {option.fontMetrics.horizontalAdvance(QStringLiteral("NoneNoneNone")), option.fontMetrics.height() + 8};
}

FrameComboBox::FrameComboBox(QWidget* parent) : QComboBox(parent) {
    // Adds items with empty text and data 0 to 5, so an item's index equals its frame number. The
    // Sync in the dialog relies on this when it sets the current index.
    for (int frame = 0; frame <= 5; ++frame) addItem(QString(), frame);
    setItemDelegate(new FrameItemDelegate(this));
    // The box starts with nothing selected until the dialog first sets a value.
    setCurrentIndex(-1);
}

void FrameComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The style draws the box's frame first; the current frame picture is then painted into the
    // edit field. With no current item, the field stays blank.
    if (currentIndex() >= 0) PaintItem(painter, field, currentData().toInt(), false, palette());
}

}  // namespace k7::editor::ui
