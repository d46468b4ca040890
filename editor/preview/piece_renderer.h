// Draws pieces at true scale: outline, frame shape, lettering fitted into the character cells,
// a millimetre ruler and the "x N" repeat count under each piece.
#pragma once

#include "editor/core/page.h"
#include "editor/core/piece_geometry.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QSize>

#include <span>

class QPainter;

namespace k7::platform {
class CodePage;
}

namespace k7::preview {

class PieceRenderer {
public:
    // Height in pixels of the band under a piece that holds the ruler and the count.
    static constexpr int kCaptionHeight = 18;

    // Loads the monospace lettering font from its file (a QGuiApplication must exist); falls
    // back to the system's fixed font when the file is missing.
    explicit PieceRenderer(const platform::CodePage& cp);

    // scale is in pixels per millimetre: the piece is length x scale pixels long.
    QSize PieceSize(const editor::PieceGeometry& piece, double scale) const;
    // Draws the piece with its top left corner at the painter's origin.
    void Draw(QPainter& painter, const editor::CPageObj& page, const editor::PieceGeometry& piece, double scale) const;

    QImage Piece(const editor::CPageObj& page, double scale) const;
    // The longest picture in pixels: painting stops there.
    static constexpr int kMaxLength = 32767;
    // The strip's length in pixels; 0 when no page has lettering.
    int StripLength(std::span<const editor::CPageObj* const> pages, double scale) const;
    // The pages with lettering one after another, as the tube comes out of the printer; a null
    // image when none has lettering or the strip would be longer than kMaxLength.
    QImage Strip(std::span<const editor::CPageObj* const> pages, double scale) const;

private:
    void DrawFrame(QPainter& painter, const editor::PieceGeometry& piece, double scale) const;
    void DrawLettering(QPainter& painter, const editor::CPageObj& page, const editor::PieceGeometry& piece,
                       double scale) const;
    void DrawCaption(QPainter& painter, const editor::PieceGeometry& piece, QSize size, double scale) const;
    const QPainterPath& Glyph(const QString& character) const;

    const platform::CodePage& cp_;
    QFont font_;        // lettering, at a large size; glyphs are scaled into their cells
    QFont label_font_;  // ruler figures and the count
    QRectF glyph_box_;  // the font's cell: advance by ascent plus descent
    mutable QHash<QString, QPainterPath> glyphs_;
};

}  // namespace k7::preview
