#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <vector>

namespace toolkit {

// The window's persistent drawing surface: everything drawn stays until painted over, and is
// shown again whenever exposed. Positions and sizes are in twips, pen widths in pixels. It lies
// below every control of the window.
class Canvas : public QWidget {
public:
    enum class FillStyle { Solid = 0, Transparent = 1 };

    Canvas(QWidget* window, QSize twips, QColor background);

    void setFillStyle(FillStyle style) { fillStyle_ = style; }
    void setFillColor(QColor colour) { fillColor_ = colour; }
    void setDrawWidth(int pixels) { drawWidth_ = pixels; }
    void setCurrentX(int twips) { current_.setX(twips); }
    QPoint currentPosition() const { return current_; }

    void line(QPoint from, QPoint to, QColor colour);
    void filledBox(QPoint corner, QPoint oppositeCorner, QColor colour);
    void circle(QPoint centre, int radius, QColor outline);
    void print(const QString& text);

    // The retained picture, at the screen's device pixel ratio.
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A circle as drawn: in window pixels, the centre and the outer radius.
    struct Circle {
        QPoint middle;
        int outer;
        QRgb outline;
        QRgb fill;
        int drawWidth;
        FillStyle style;

        bool operator==(const Circle&) const = default;
        // The window pixels its drawing may change.
        QRect touched() const;
    };

    // The pixels of the image under a rectangle of the window.
    QRect devicePixels(const QRect& area) const;
    // Whether the image still shows `pixels` over `area`, in device pixels.
    bool shows(const QImage& pixels, const QRect& area) const;
    static void fillDisc(QPainter& painter, QPoint centre, int radius, QColor colour);
    void drawInTwips(const QRectF& touchedTwips, const std::function<void(QPainter&)>& draw);
    // Forgets the circles whose pixels a drawing over `area` (window pixels) may have changed.
    void paintedOver(const QRect& area);

    QImage image_;
    // Circles still shown just as they were drawn: nothing drawn since changed their pixels.
    std::vector<Circle> intact_;
    FillStyle fillStyle_ = FillStyle::Transparent;
    QColor fillColor_ = Qt::black;
    int drawWidth_ = 1;
    QPoint current_;
};

} // namespace toolkit
