// Theme icons by command, with drawn stand-ins.
#include "editor/ui/tool_icons.h"

#include <QPainter>
#include <QPixmap>

namespace k7::editor::ui {
namespace {

// This is one row per command. An empty theme name skips the theme lookup, and color is the mark's
// 0xRRGGBB.
struct IconEntry {
    CommandId id;
    const char* theme;
    const char* mark;  // drawn on a page when the theme has no icon
    QRgb color;
};

// CommandIcon searches this table linearly, and a command without a row gets an empty icon.
constexpr IconEntry kIcons[] = {
    {CommandId::New, "document-new", "+", 0x2E7D32},
    {CommandId::Open, "document-open", "O", 0x1565C0},
    {CommandId::Save, "document-save", "S", 0x1565C0},
    {CommandId::Send, "document-send", ">", 0xC62828},
    {CommandId::Cut, "edit-cut", "X", 0x424242},
    {CommandId::Copy, "edit-copy", "C", 0x424242},
    {CommandId::Paste, "edit-paste", "V", 0x424242},
    {CommandId::Delete, "edit-delete", "D", 0x424242},
    {CommandId::Undo, "edit-undo", "U", 0x424242},
    {CommandId::Redo, "edit-redo", "R", 0x424242},
    {CommandId::SelectAll, "edit-select-all", "A", 0x424242},
    {CommandId::Numbering, "", "12", 0x6A1B9A},
    {CommandId::PageCut, "", "PX", 0xEF6C00},
    {CommandId::PageCopy, "", "PC", 0xEF6C00},
    {CommandId::PagePaste, "", "PV", 0xEF6C00},
    {CommandId::PageInsert, "", "PI", 0xEF6C00},
    {CommandId::PageDelete, "", "PD", 0xEF6C00},
};

// One page drawn at the given scale, so that a 2x screen gets its own crisp pixels.
QPixmap DrawnAt(const char* mark, QRgb color, int scale) {
    // The pixmap has 24×scale device pixels and a device pixel ratio of scale. All drawing below
    // therefore uses the same 24×24 logical units, so scale 2 yields 48×48 real pixels of the same
    // picture.
    QPixmap pixmap(24 * scale, 24 * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setBrush(Qt::white);
    // This draws a 16×20 page outline; the mark is then centred in that same rectangle in a bold
    // 10-pixel font of the entry's color.
    p.drawRect(4, 2, 16, 20);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(color));
    p.drawText(QRect(4, 2, 16, 20), Qt::AlignCenter, QString::fromLatin1(mark));
    p.end();
    return pixmap;
}

// The icon holds both a 1x and a 2x pixmap, and Qt picks the one that suits the screen's ratio.
QIcon Drawn(const char* mark, QRgb color) {
    QIcon icon;
    for (int scale : {1, 2}) icon.addPixmap(DrawnAt(mark, color, scale));
    return icon;
}

}  // namespace

QIcon CommandIcon(CommandId id) {
    for (const IconEntry& entry : kIcons) {
        if (entry.id != id) continue;
        // The theme icon is used only when the entry names one and the current theme provides it;
        // otherwise the page is drawn.
        if (*entry.theme && QIcon::hasThemeIcon(QString::fromLatin1(entry.theme)))
            return QIcon::fromTheme(QString::fromLatin1(entry.theme));
        return Drawn(entry.mark, entry.color);
    }
    return {};
}

}  // namespace k7::editor::ui
