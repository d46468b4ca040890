// Piece preview drawing: every position comes from the piece geometry; only the glyph shapes
// are the font's.
#include "editor/preview/piece_renderer.h"

#include "editor/core/frame_picture.h"
#include "platform/codepage.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace k7::preview {
namespace {

// Outlines are built once at this size and scaled into each cell by the transform in
// DrawLettering.
constexpr double kGlyphPixels = 100.0;  // size the glyph outlines are made at before scaling
const QColor kTube(250, 250, 250);
const QColor kOutline(120, 120, 120);
const QColor kOverflow(200, 0, 0);

// The file is added once per process: the font database keeps every file it is given. Only
// the family's name is kept, so no font object outlives the application.
QFont LetteringFont() {
    // The static initializer runs once; a failed load or a file with no family leaves the name
    // empty, which selects the system fixed font below.
    static const QString family = [] {
        int id = QFontDatabase::addApplicationFont(QStringLiteral(K7_PREVIEW_FONT));
        QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont(family);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// A set length read from a file may lie far outside 8..150 mm; the picture stops at the
// longest one drawn.
int Pixels(double mm, double scale) {
    // Rounded before clamping: 150 mm at 4 px/mm gives 600, 0 mm gives 1, and anything over 32767
    // is held there.
    return static_cast<int>(std::clamp(std::round(mm * scale), 1.0, double{PieceRenderer::kMaxLength}));
}

}  // namespace

// label_font_ copies font_ before either gets its pixel size; the member order makes font_ ready
// first.
PieceRenderer::PieceRenderer(const platform::CodePage& cp) : cp_(cp), font_(LetteringFont()), label_font_(font_) {
    font_.setPixelSize(static_cast<int>(kGlyphPixels));
    label_font_.setPixelSize(10);
    QFontMetricsF metrics(font_);
    // The box starts at -ascent because addText puts the baseline at y 0; its width is the advance
    // of '0', one cell of the monospace font.
    glyph_box_ = QRectF(0, -metrics.ascent(), metrics.horizontalAdvance(QLatin1Char('0')),
                        metrics.ascent() + metrics.descent());
}

QSize PieceRenderer::PieceSize(const editor::PieceGeometry& piece, double scale) const {
    return {Pixels(piece.length, scale), Pixels(piece.width, scale) + kCaptionHeight};
}

// glyphs_ is mutable so const drawing can fill it; the returned reference is used at once, since a
// later insert may rehash the table.
const QPainterPath& PieceRenderer::Glyph(const QString& character) const {
    auto it = glyphs_.find(character);
    if (it != glyphs_.end()) return *it;
    QPainterPath path;
    path.addText(0, 0, font_, character);
    return *glyphs_.insert(character, path);
}

void PieceRenderer::Draw(QPainter& painter, const editor::CPageObj& page, const editor::PieceGeometry& piece,
                         double scale) const {
    const QSize size = PieceSize(piece, scale);
    const int body = size.height() - kCaptionHeight;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The whole picture goes white first, then the tube area above the caption band.
    painter.fillRect(QRect(0, 0, size.width(), size.height()), Qt::white);
    painter.fillRect(QRect(0, 0, size.width(), body), kTube);
    painter.setPen(kOutline);
    // Size minus one keeps the one-pixel outline inside the tube, as an unantialiased rectangle
    // covers one pixel more than its size.
    painter.drawRect(QRect(0, 0, size.width() - 1, body - 1));
    // The order matters: frame, lettering and overflow bar paint over the tube, and the caption
    // goes below it.
    DrawFrame(painter, piece, scale);
    DrawLettering(painter, page, piece, scale);
    // Lettering that does not fit is drawn only as far as it fits; a red bar at the end says so.
    if (std::any_of(piece.lines.begin(), piece.lines.end(), [](const editor::LineGeometry& l) { return !l.fits; }))
        painter.fillRect(QRect(size.width() - 3, 0, 3, body), kOverflow);
    DrawCaption(painter, piece, size, scale);
    painter.restore();
}

void PieceRenderer::DrawFrame(QPainter& painter, const editor::PieceGeometry& piece, double scale) const {
    if (piece.frame == 0) return;
    const editor::PieceBox& b = piece.frame_box;
    // Each edge is rounded from millimetres separately, so the box's pixel size may differ by one
    // from width times scale.
    const int left = static_cast<int>(std::lround(b.x * scale)), top = static_cast<int>(std::lround(b.y * scale));
    const int right = static_cast<int>(std::lround(b.Right() * scale));
    const int bottom = static_cast<int>(std::lround(b.Bottom() * scale));
    // The frame list's pictures draw 2 pixels inside the rectangle they are given.
    editor::FramePicture shape = editor::ListFramePicture(piece.frame, {left - 2, top - 2, right + 2, bottom + 2});
    // A quarter millimetre, at least one pixel: 8 px/mm gives a 2-pixel pen.
    painter.setPen(QPen(Qt::black, std::max(1.0, std::round(scale * 0.25))));
    painter.setBrush(Qt::NoBrush);
    if (shape.kind == editor::FramePicture::Kind::Outline) {
        QPolygon polygon;
        for (const editor::Point& p : shape.outline) polygon << QPoint(p.x, p.y);
        // Other kinds, such as Word, draw nothing on the piece.
        painter.drawPolyline(polygon);
    } else if (shape.kind == editor::FramePicture::Kind::RoundedBox) {
        const editor::Rect& r = shape.box;
        painter.drawRoundedRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), shape.corner_width / 2.0,
                                shape.corner_height / 2.0);
    }
}

void PieceRenderer::DrawLettering(QPainter& painter, const editor::CPageObj& page,
                                  const editor::PieceGeometry& piece, double scale) const {
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < piece.lines.size(); ++i) {
        const editor::LineGeometry& line = piece.lines[i];
        const std::string& text = page.Line(static_cast<int>(i));
        for (const editor::CharCell& cell : line.cells) {
            // Each cell's code page bytes are converted through UTF-8; cells that are only
            // whitespace are skipped.
            const std::string_view bytes = std::string_view(text).substr(cell.offset, cell.length);
            const QString character = QString::fromStdString(cp_.ToUtf8(bytes));
            if (character.trimmed().isEmpty()) continue;
            const editor::PieceBox& b = cell.box;
            // A turned character lies with its top towards the start of the piece.
            const double across = cell.turned ? b.height : b.width, high = cell.turned ? b.width : b.height;
            QTransform t;
            // Qt applies these steps to the glyph in reverse: centre its box on the origin,
            // stretch it to the cell on each axis independently, turn it, then move it to the
            // cell's centre.
            t.translate((b.x + b.width / 2) * scale, (b.y + b.height / 2) * scale);
            if (cell.turned) t.rotate(-90);
            t.scale(across * scale / glyph_box_.width(), high * scale / glyph_box_.height());
            t.translate(-glyph_box_.center().x(), -glyph_box_.center().y());
            painter.fillPath(t.map(Glyph(character)), Qt::black);
        }
    }
}

void PieceRenderer::DrawCaption(QPainter& painter, const editor::PieceGeometry& piece, QSize size, double scale) const {
    const int top = size.height() - kCaptionHeight;
    painter.setPen(Qt::black);
    painter.setFont(label_font_);
    const QString count = QStringLiteral("x %1").arg(piece.repeat);
    const QFontMetrics metrics(label_font_);
    const int count_left = size.width() - 2 - metrics.horizontalAdvance(count);
    // Figures every 10 mm once 10 mm spans at least 24 pixels (scale 2.4), otherwise every 50.
    const int label_every = 10 * scale >= 24 ? 10 : 50;
    // Stops at the piece length or at what fits in the clamped picture, whichever is shorter.
    const int last_mm = static_cast<int>(std::min(piece.length, size.width() / scale));
    for (int mm = 0; mm <= last_mm; ++mm) {
        const int x = std::min(static_cast<int>(std::lround(mm * scale)), size.width() - 1);
        // 6 pixels each centimetre, 4 each half centimetre, 2 each millimetre; the millimetre
        // ticks go below 3 px/mm.
        const int tick = mm % 10 == 0 ? 6 : mm % 5 == 0 ? 4 : 2;
        if (tick == 2 && scale < 3) continue;
        painter.drawLine(x, top, x, top + tick);
        const QString label = QString::number(mm);
        // No figure at 0, and none that would come within 4 pixels of the count.
        if (mm % label_every == 0 && mm > 0 && x + 2 + metrics.horizontalAdvance(label) < count_left - 4)
            painter.drawText(x + 2, top + kCaptionHeight - 3, label);
    }
    painter.drawText(QRect(count_left, top + 6, size.width() - 2 - count_left, kCaptionHeight - 6),
                     Qt::AlignRight | Qt::AlignVCenter, count);
}

QImage PieceRenderer::Piece(const editor::CPageObj& page, double scale) const {
    editor::PieceGeometry piece = editor::GeometryOf(page, cp_);
    QImage image(PieceSize(piece, scale), QImage::Format_RGB32);
    QPainter painter(&image);
    Draw(painter, page, piece, scale);
    return image;
}

int PieceRenderer::StripLength(std::span<const editor::CPageObj* const> pages, double scale) const {
    long long length = 0;
    for (const editor::CPageObj* page : pages)
        if (page->HoldsLettering()) length += PieceSize(editor::GeometryOf(*page, cp_), scale).width();
    // Summed in long long and capped at kMaxLength + 1, so any too-long strip still compares
    // larger than kMaxLength without overflowing int.
    return static_cast<int>(std::min<long long>(length, kMaxLength + 1LL));
}

QImage PieceRenderer::Strip(std::span<const editor::CPageObj* const> pages, double scale) const {
    std::vector<editor::PieceGeometry> pieces;
    std::vector<const editor::CPageObj*> drawn;
    long long width = 0;
    int height = 0;
    for (const editor::CPageObj* page : pages) {
        if (!page->HoldsLettering()) continue;
        pieces.push_back(editor::GeometryOf(*page, cp_));
        drawn.push_back(page);
        QSize size = PieceSize(pieces.back(), scale);
        width += size.width();
        height = std::max(height, size.height());
    }
    if (pieces.empty() || width > kMaxLength) return {};
    QImage image(static_cast<int>(width), height, QImage::Format_RGB32);
    // Pieces of different widths leave room below the shorter ones, hence the white fill.
    image.fill(Qt::white);
    QPainter painter(&image);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Draw(painter, *drawn[i], pieces[i], scale);
        // Draw restores the painter state it saved, but this translate is outside it, so the
        // offsets add up piece by piece.
        painter.translate(PieceSize(pieces[i], scale).width(), 0);
    }
    return image;
}

}  // namespace k7::preview
