#include "canvas.h"

#include "palette.h"
#include "twips.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace toolkit {

namespace {

// The device pixel ratios of the screens present, but for one leaving.
QList<qreal> ratiosOfScreens(const QScreen* leaving = nullptr) {
    QList<qreal> ratios;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != leaving)
            ratios.append(screen->devicePixelRatio());
    return ratios;
}

} // namespace

Canvas::Canvas(QWidget* window, QSize twips, QColor background) : QWidget(window) {
    resize(toPixels(twips.width()), toPixels(twips.height()));
    // Every pixel is the image's: nothing need be painted under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const qreal ratio = devicePixelRatioF();
    QImage blank(size() * ratio, QImage::Format_RGB32);
    blank.setDevicePixelRatio(ratio);
    blank.fill(background);
    images_.push_back(blank);
    keepRatios(ratiosOfScreens());
    // A screen plugged in during the game has its ratio drawn from then on; one unplugged, not.
    connect(qGuiApp, &QGuiApplication::screenAdded, this,
            [this] { keepRatios(ratiosOfScreens()); });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this,
            [this](const QScreen* leaving) { keepRatios(ratiosOfScreens(leaving)); });
}

void Canvas::line(QPoint from, QPoint to, QColor colour) {
    const int pen = drawWidth_ * kTwipsPerPixel;
    drawInTwips(QRectF(from, to).normalized().adjusted(-pen, -pen, pen, pen), [&](QPainter& p) {
        p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
    });
    current_ = to;
}

void Canvas::filledBox(QPoint corner, QPoint oppositeCorner, QColor colour) {
    const QRectF box = QRectF(corner, oppositeCorner).normalized();
    drawInTwips(box, [&](QPainter& p) { p.fillRect(box, colour); });
    current_ = oppositeCorner;
}

// Drawn on whole pixels, where Qt fills a disc by scanlines: that is many times cheaper than a
// stroked rim, and the balloons are most of a tick's work.
void Canvas::circle(QPoint centre, int radius, QColor outline) {
    current_ = centre;
    if (radius <= 0)
        return;
    const Circle drawing{QPoint(toPixels(centre.x()), toPixels(centre.y())),
                         toPixels(radius) + drawWidth_ / 2,
                         outline.rgb(),
                         fillColor_.rgb(),
                         drawWidth_,
                         fillStyle_};
    // Most ticks draw a balloon again just as it is already shown.
    if (isShownAsDrawn(drawing))
        return;
    // A new size in place of a balloon shown as drawn surely changes pixels. Elsewhere only a
    // comparison tells, and repainting unchanged pixels costs the window and the X server.
    const bool replacesShown = circleAsDrawnAt(drawing.centre) != nullptr;
    const QRect touched = drawing.touched();
    const QRect touchedPixels = devicePixels(touched);
    const QImage before = replacesShown ? QImage() : image().copy(touchedPixels);
    paintEach([&](QPainter& p) {
        const int outer = drawing.outerRadius;
        if (fillStyle_ == FillStyle::Solid) {
            fillDisc(p, drawing.centre, outer, outline);
            fillDisc(p, drawing.centre, outer - drawWidth_, fillColor_);
        } else {
            p.setPen(QPen(outline, drawWidth_));
            p.drawEllipse(drawing.centre, outer - drawWidth_ / 2, outer - drawWidth_ / 2);
        }
    });
    if (replacesShown || !unchangedSince(before, touchedPixels)) {
        forgetCirclesUnder(touched);
        update(touched);
    }
    circlesAsDrawn_.push_back(drawing);
}

QRect Canvas::Circle::touched() const {
    return QRect(centre - QPoint(outerRadius, outerRadius), QSize(2 * outerRadius, 2 * outerRadius))
        .adjusted(-1, -1, 1, 1);
}

void Canvas::forgetCirclesUnder(const QRect& area) {
    std::erase_if(circlesAsDrawn_,
                  [&](const Circle& circle) { return circle.touched().intersects(area); });
}

const Canvas::Circle* Canvas::circleAsDrawnAt(QPoint centre) const {
    const auto found = std::find_if(circlesAsDrawn_.begin(), circlesAsDrawn_.end(),
                                    [&](const Circle& circle) { return circle.centre == centre; });
    return found == circlesAsDrawn_.end() ? nullptr : &*found;
}

bool Canvas::isShownAsDrawn(const Circle& drawing) const {
    const Circle* shown = circleAsDrawnAt(drawing.centre);
    return shown && *shown == drawing;
}

void Canvas::print(const QString& text) {
    const QFontMetricsF metrics(font());
    const QPointF topLeft = QPointF(current_) / kTwipsPerPixel;
    const QRectF touched(topLeft, metrics.size(0, text) + QSizeF(1, 1));
    paintEach([&](QPainter& p) {
        p.setFont(font());
        p.setPen(textColor());
        p.drawText(topLeft + QPointF(0, metrics.ascent()), text);
    });
    forgetCirclesUnder(touched.toAlignedRect());
    update(touched.toAlignedRect());
    // A line of text is as high as the font's line in whole pixels, as the rest of the layout.
    current_ = QPoint(0, current_.y() + QFontMetrics(font()).lineSpacing() * kTwipsPerPixel);
}

// At a fractional scale each rectangle is painted a window pixel wider all round: the clip holds
// device pixels across its edges, and they must be painted too. One fill clipped to a tick's few
// small rectangles would be slower: Qt hands so many spans to its thread pool.
//
// The picture is copied in device pixels, pixel for pixel. Placed in window pixels, at a scale
// other than 1 or 2 Qt would scale it, reading it pixel by pixel.
void Canvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const qreal ratio = image().devicePixelRatio();
    p.scale(1 / ratio, 1 / ratio);
    const int margin = ratio == std::round(ratio) ? 0 : 1;
    for (const QRect& area : event->region()) {
        const QRect pixels = devicePixels(area.adjusted(-margin, -margin, margin, margin));
        p.drawImage(pixels, image(), pixels);
    }
}

QRect Canvas::devicePixels(const QRect& area) const {
    const qreal ratio = image().devicePixelRatio();
    return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio)
        .toAlignedRect()
        .intersected(image().rect());
}

// Byte for byte, without copying the area out first.
bool Canvas::unchangedSince(const QImage& before, const QRect& area) const {
    const int bytesPerPixel = image().depth() / 8;
    const size_t rowBytes = size_t(area.width()) * bytesPerPixel;
    for (int row = 0; row < area.height(); ++row) {
        const uchar* shown = image().constScanLine(area.top() + row) + area.left() * bytesPerPixel;
        if (std::memcmp(shown, before.constScanLine(row), rowBytes) != 0)
            return false;
    }
    return true;
}

void Canvas::fillDisc(QPainter& painter, QPoint centre, int radius, QColor colour) {
    if (radius <= 0)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRect(centre - QPoint(radius, radius), QSize(2 * radius, 2 * radius)));
}

// Draws without antialiasing, like a plain raster surface, so that a shape painted again a little
// smaller covers its earlier image exactly.
template <typename Draw> void Canvas::drawInTwips(const QRectF& touchedTwips, const Draw& draw) {
    paintEach([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
        draw(p);
    });
    const QRectF pixels(touchedTwips.topLeft() / kTwipsPerPixel,
                        touchedTwips.size() / kTwipsPerPixel);
    const QRect touched = pixels.toAlignedRect().adjusted(-1, -1, 1, 1);
    forgetCirclesUnder(touched);
    update(touched);
}

template <typename Paint> void Canvas::paintEach(const Paint& paint) {
    for (QImage& image : images_) {
        QPainter p(&image);
        paint(p);
    }
}

void Canvas::showAtRatio(qreal ratio) {
    auto kept = atRatio(ratio);
    if (kept == images_.begin())
        return;
    if (kept == images_.end()) {
        addFromNearest(ratio);
        kept = images_.end() - 1;
    }
    std::iter_swap(images_.begin(), kept);
    // The one shown before is kept only while a screen has its ratio.
    keepRatios(ratiosOfScreens());
    update();
}

void Canvas::keepRatios(const QList<qreal>& ratios) {
    for (qreal ratio : ratios)
        if (atRatio(ratio) == images_.end())
            addFromNearest(ratio);
    const auto unwanted = [&](const QImage& image) {
        return std::none_of(ratios.begin(), ratios.end(), [&](qreal ratio) {
            return qFuzzyCompare(ratio, image.devicePixelRatio());
        });
    };
    images_.erase(std::remove_if(images_.begin() + 1, images_.end(), unwanted), images_.end());
}

std::vector<QImage>::iterator Canvas::atRatio(qreal ratio) {
    return std::find_if(images_.begin(), images_.end(), [&](const QImage& image) {
        return qFuzzyCompare(ratio, image.devicePixelRatio());
    });
}

void Canvas::addFromNearest(qreal ratio) {
    images_.push_back(fromNearest(ratio));
    circlesAsDrawn_.clear();
}

QImage Canvas::fromNearest(qreal ratio) const {
    const auto distance = [&](const QImage& image) {
        return std::abs(image.devicePixelRatio() - ratio);
    };
    const QImage& nearest =
        *std::min_element(images_.begin(), images_.end(), [&](const QImage& a, const QImage& b) {
            return distance(a) < distance(b);
        });
    QImage image = nearest.scaled(size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace toolkit
