#include "glyphtiles.h"

#include <cmath>

namespace toolkit {

namespace {

// Enough for every digit in every place of the longest distance, at one width of the label.
constexpr qsizetype kKeptTiles = 128;

// The largest glyph, in device pixels, that Qt draws from its own cache, as Qt reads it.
int largestCachedGlyph() {
    static const int pixels = [] {
        const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return set ? set : 64;
    }();
    return pixels;
}

// The device pixels Qt's fill of a glyph may touch: those its outline's control points span,
// and one more all round for the rounding of the flattened outline to 1/64 pixel.
QRect boxOf(const QPainterPath& outline, QPointF position, const QTransform& device) {
    if (outline.isEmpty())
        return {};
    return device.mapRect(outline.controlPointRect().translated(position))
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

// Point for point: QPainterPath's own comparison lets points a little apart pass.
bool sameOutline(const QPainterPath& one, const QPainterPath& other) {
    if (one.elementCount() != other.elementCount())
        return false;
    for (int i = 0; i < one.elementCount(); ++i) {
        const QPainterPath::Element a = one.elementAt(i);
        const QPainterPath::Element b = other.elementAt(i);
        if (a.type != b.type || a.x != b.x || a.y != b.y)
            return false;
    }
    return true;
}

QGlyphRun single(const QRawFont& font, quint32 glyph) {
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF()});
    return run;
}

} // namespace

// Qt's raster engine fills a glyph from its outline where the glyph's area in device pixels
// exceeds that of the largest it caches. The tiles are drawn unscaled at their device pixels,
// which takes a device transform that only scales and moves, and no transform of the painter's own.
bool GlyphTiles::takesOver(const QPainter& painter, qreal pixelSize) {
    const QTransform device = painter.deviceTransform();
    const qreal largest = largestCachedGlyph();
    return painter.worldTransform().isIdentity() && device.type() <= QTransform::TxScale &&
           pixelSize * pixelSize * std::abs(device.determinant()) > largest * largest;
}

bool GlyphTiles::draw(QPainter& painter, const QGlyphRun& run, QPointF origin) {
    if (!takesOver(painter, run.rawFont().pixelSize()))
        return false;
    keepFor({run.rawFont(), painter.deviceTransform(), painter.pen(), painter.renderHints()});
    QList<Shown> glyphs = find(run, origin);
    if (!apart(glyphs))
        return false;
    fillNew(glyphs);
    show(painter, glyphs);
    return true;
}

void GlyphTiles::keepFor(const Look& look) {
    if (look == look_)
        return;
    look_ = look;
    kept_.clear();
}

QList<GlyphTiles::Shown> GlyphTiles::find(const QGlyphRun& run, QPointF origin) const {
    QList<Shown> glyphs;
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const Place place{indexes[i], origin + positions[i]};
        const QPainterPath outline = look_.font.pathForGlyph(place.glyph);
        glyphs.append({place, {outline, boxOf(outline, place.position, look_.device), {}}, false});
        for (auto [tile, end] = kept_.equal_range(place); tile != end; ++tile)
            if (sameOutline(tile->outline, outline))
                glyphs.back() = {place, *tile, true};
    }
    return glyphs;
}

bool GlyphTiles::apart(const QList<Shown>& glyphs) {
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        for (qsizetype j = i + 1; j < glyphs.size(); ++j)
            if (glyphs[i].tile.box.intersects(glyphs[j].tile.box))
                return false;
    return true;
}

void GlyphTiles::fillNew(QList<Shown>& glyphs) {
    QRect reach;
    for (const Shown& glyph : glyphs)
        if (!glyph.kept)
            reach |= glyph.tile.box;
    // The glyphs are filled at their very device pixels, so that Qt meets the same numbers as it
    // does on the window. Only the tiles' pixels are ever cleared or read.
    QImage scratch;
    QPainter painter;
    if (reach.right() >= 0 && reach.bottom() >= 0) {
        scratch =
            QImage(reach.right() + 1, reach.bottom() + 1, QImage::Format_ARGB32_Premultiplied);
        painter.begin(&scratch);
        painter.setPen(look_.pen);
        painter.setRenderHints(painter.renderHints(), false);
        painter.setRenderHints(look_.hints);
    }
    for (Shown& glyph : glyphs) {
        if (glyph.kept)
            continue;
        if (painter.isActive() && !glyph.tile.box.isEmpty()) {
            painter.resetTransform();
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(glyph.tile.box, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setTransform(look_.device);
            painter.drawGlyphRun(glyph.place.position, single(look_.font, glyph.place.glyph));
            glyph.tile.pixels = scratch.copy(glyph.tile.box);
        }
        if (kept_.size() >= kKeptTiles)
            kept_.clear();
        kept_.insert(glyph.place, glyph.tile);
    }
}

void GlyphTiles::show(QPainter& painter, const QList<Shown>& glyphs) const {
    painter.save();
    const QTransform& device = look_.device;
    painter.setWorldTransform(QTransform::fromScale(1 / device.m11(), 1 / device.m22()));
    const QPointF deviceOrigin(device.dx(), device.dy());
    for (const Shown& glyph : glyphs)
        if (!glyph.tile.pixels.isNull())
            painter.drawImage(QPointF(glyph.tile.box.topLeft()) - deviceOrigin, glyph.tile.pixels);
    painter.restore();
}

} // namespace toolkit
