#pragma once

#include "screenfollower.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <vector>

namespace toolkit {

// The window's persistent drawing surface, below every control: what is drawn stays until painted
// over. Positions and sizes are in twips, pen widths in pixels.
//
// Every drawing paints one picture for each screen's device pixel ratio, so the window is as sharp
// on whichever screen it moves to as if drawn there. With one screen, that is one picture.
class Canvas : public QWidget, public ScreenFollower {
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
    // Writes in the window's font and in textColor(), whatever the theme, its top-left at the
    // current position.
    void print(const QString& text);

    // Shows the picture drawn at this device pixel ratio. At a ratio no screen had while it was
    // drawn, it starts as the picture of the nearest ratio blown up, and is drawn sharp from then.
    void showAtRatio(qreal ratio) override;

    // The retained picture shown, at the window's device pixel ratio.
    const QImage& image() const { return images_.front(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A circle as drawn, in window pixels.
    struct Circle {
        QPoint centre;
        int outerRadius;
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
    // Whether the image over `area`, in device pixels, is still `before`, a copy of it.
    bool unchangedSince(const QImage& before, const QRect& area) const;
    static void fillDisc(QPainter& painter, QPoint centre, int radius, QColor colour);
    template <typename Draw> void drawInTwips(const QRectF& touchedTwips, const Draw& draw);
    // Paints the picture at every ratio kept alike.
    template <typename Paint> void paintEach(const Paint& paint);
    // Keeps the picture at these ratios besides the one shown, and at no other.
    void keepRatios(const QList<qreal>& ratios);
    std::vector<QImage>::iterator atRatio(qreal ratio);
    // A copy of the picture of the ratio nearest this one, blown up or down to it.
    QImage fromNearest(qreal ratio) const;
    // Forgets the circles whose pixels a drawing over `area` (window pixels) may have changed.
    void forgetCirclesUnder(const QRect& area);
    // The circle still shown as drawn at this centre, if any.
    const Circle* circleAsDrawnAt(QPoint centre) const;
    // Whether drawing this circle would change no pixel: it is shown exactly so already.
    bool isShownAsDrawn(const Circle& drawing) const;
    // Adds the picture at a ratio it was not drawn at, blown up: no circle is shown there as drawn.
    void addFromNearest(qreal ratio);

    // The picture shown first, then those at the other ratios kept.
    std::vector<QImage> images_;
    // Circles still shown just as they were drawn, at every ratio kept: nothing drawn since
    // changed their pixels.
    std::vector<Circle> circlesAsDrawn_;
    FillStyle fillStyle_ = FillStyle::Transparent;
    QColor fillColor_ = Qt::black;
    int drawWidth_ = 1;
    QPoint current_;
};

} // namespace toolkit
