#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QTransform>

namespace toolkit {

// Glyphs too large for Qt's own glyph cache, kept as the pixels Qt filled from their outlines.
// Qt fills every such glyph afresh at each paint, which at a device pixel ratio of 2 or 3 is
// most of what a text costs.
//
// Each glyph is kept for the very place it was drawn at, in the very transform: Qt flattens
// the curves in floating point from where the glyph stands, so the same glyph a whole device
// pixel further on may round a point of its outline the other way. And it is kept with its
// outline as Qt gives it at the time: Qt 6.4 loads an outline in the subpixel shift of the last
// glyph it drew from its cache in that face, which moves some points by 1/64 pixel.
class GlyphTiles {
public:
    // Whether Qt fills glyphs of this size on this painter from their outlines, and the painter's
    // transform lets tiles stand for them: only there does draw take over.
    static bool takesOver(const QPainter& painter, qreal pixelSize);
    // Draws the run at `origin` as painter.drawGlyphRun would, to the pixel. Returns false,
    // having drawn nothing, where Qt draws the glyphs from its own cache, and where the pixels
    // two glyphs may cover meet: there Qt's one fill of both is not the two fills apart.
    bool draw(QPainter& painter, const QGlyphRun& run, QPointF origin);

private:
    struct Place {
        quint32 glyph;
        QPointF position;

        bool operator==(const Place&) const = default;
        friend size_t qHash(const Place& place, size_t seed = 0) {
            return qHashMulti(seed, place.glyph, place.position.x(), place.position.y());
        }
    };
    // The device pixels its fill may change, and what that fill gave them on a transparent image.
    struct Tile {
        QPainterPath outline;
        QRect box;
        QImage pixels;
    };
    // What every kept tile was filled with.
    struct Look {
        QRawFont font;
        QTransform device;
        QPen pen;
        QPainter::RenderHints hints;

        bool operator==(const Look&) const = default;
    };

    // A glyph of the run, its tile kept from an earlier paint or still to be filled.
    struct Shown {
        Place place;
        Tile tile;
        bool kept;
    };

    // Forgets every tile when the look changes.
    void keepFor(const Look& look);
    // The run's glyphs at `origin`, with the tiles kept for them.
    QList<Shown> find(const QGlyphRun& run, QPointF origin) const;
    // Whether no pixel is in the boxes of two glyphs: Qt's fill of a pixel in one glyph's box
    // alone adds nothing for the others, whose outlines all close before it or start after it.
    static bool apart(const QList<Shown>& glyphs);
    // Fills the tiles not kept as Qt fills their glyphs, and keeps them.
    void fillNew(QList<Shown>& glyphs);
    // Draws the tiles at their device pixels.
    void show(QPainter& painter, const QList<Shown>& glyphs) const;

    Look look_;
    // Each place has a tile for each outline Qt has given its glyph.
    QMultiHash<Place, Tile> kept_;
};

} // namespace toolkit
