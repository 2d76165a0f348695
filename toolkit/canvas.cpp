#include "canvas.h"

#include "twips.h"

#include <QPaintEvent>
#include <QPainter>

namespace toolkit {

Canvas::Canvas(QWidget* window, QSize twips, QColor background) : QWidget(window) {
    resize(toPixels(twips.width()), toPixels(twips.height()));
    const qreal ratio = devicePixelRatioF();
    image_ = QImage(size() * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    image_.fill(background);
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

void Canvas::circle(QPoint centre, int radius, QColor outline) {
    current_ = centre;
    if (radius <= 0)
        return;
    const int pen = drawWidth_ * kTwipsPerPixel;
    const qreal reach = radius + pen;
    drawInTwips(QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach),
                [&](QPainter& p) {
                    // In pixels: a rim stroked in twips is cut into fifteen times as many pieces,
                    // which made the circles most of a tick's cost.
                    p.resetTransform();
                    p.setPen(QPen(outline, drawWidth_));
                    p.setBrush(fillStyle_ == FillStyle::Solid ? QBrush(fillColor_) : Qt::NoBrush);
                    const qreal pixels = qreal(radius) / kTwipsPerPixel;
                    p.drawEllipse(QPointF(centre) / kTwipsPerPixel, pixels, pixels);
                });
}

void Canvas::print(const QString& text) {
    const QFontMetricsF metrics(font());
    const QPointF topLeft = QPointF(current_) / kTwipsPerPixel;
    const QRectF touched(topLeft, metrics.size(0, text) + QSizeF(1, 1));
    {
        QPainter p(&image_);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(topLeft + QPointF(0, metrics.ascent()), text);
    }
    update(touched.toAlignedRect());
    current_ = QPoint(0, current_.y() + qRound(metrics.lineSpacing() * kTwipsPerPixel));
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect area = event->rect();
    const qreal ratio = image_.devicePixelRatio();
    p.drawImage(area, image_, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}

// Draws without antialiasing, like a plain raster surface, so that a shape painted again a little
// smaller covers its earlier image exactly.
void Canvas::drawInTwips(const QRectF& touchedTwips, const std::function<void(QPainter&)>& draw) {
    {
        QPainter p(&image_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
        draw(p);
    }
    const QRectF pixels(touchedTwips.topLeft() / kTwipsPerPixel,
                        touchedTwips.size() / kTwipsPerPixel);
    update(pixels.toAlignedRect().adjusted(-1, -1, 1, 1));
}

} // namespace toolkit
