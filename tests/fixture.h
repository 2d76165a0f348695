#pragma once

// What the widget tests of the game share: a new game window for every test function, shown,
// with the draws by lot and the message scripted; the colours of the scene; and what the tests
// look for on the screen.

#include "layout.h"
#include "playing.h"

#include <QBackingStore>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QWidget>

#include <memory>

inline constexpr QSize kClientArea(layout::kClientWidth, layout::kClientHeight);
// The client area in twips, as the game gives it to its window and its canvas.
inline constexpr QSize kClientTwips(4710, 4125);

inline const QColor kSky(0, 255, 255);
inline const QColor kSea(0, 0, 255);
inline const QColor kWhite(255, 255, 255);

// Derive a test class from this one, and each of its test functions starts with `game` shown
// and exposed, and `services` fresh. A test class that needs more before each test function
// has an init() of its own that calls GameTest::init() first.
class GameTest : public QObject {
    Q_OBJECT

protected slots:
    void init() {
        game = std::make_unique<pomaru>(services);
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game.get()));
    }
    void cleanup() {
        game.reset();
        services = {};
    }

protected:
    ScriptedServices services;
    std::unique_ptr<pomaru> game;
};

// QCOMPARE takes two doubles that differ past the twelfth digit for equal, and anything below
// 1e-12 for zero. Where the game's value must be exactly what the machine adds up, compare
// Exactly{actual} with Exactly{value written out}.
struct Exactly {
    double value;
    bool operator==(const Exactly&) const = default;
};
inline char* toString(const Exactly& exactly) {
    return qstrdup(QByteArray::number(exactly.value, 'g', 17).constData());
}

inline QRect rectOf(layout::Box box) {
    return {box.left, box.top, box.width, box.height};
}

inline QPoint middleOf(layout::Box box) {
    const layout::Point middle = layout::centreOf(box);
    return {middle.x, middle.y};
}

// Where balloon k (1 to 5) hangs: its centre, in window pixels.
inline QPoint balloonCentrePixel(int balloon) {
    const layout::Point centre = layout::kBalloonCentres[balloon - 1];
    return {centre.x, centre.y};
}

// The point `along` the way (0 to 1) down the string of balloon k (1 to 5), in window pixels.
// The pilot's picture covers the end where the strings meet, so it is taken a pixel higher.
inline QPointF alongString(int balloon, double along) {
    const QPointF foot(layout::kStringFeet[balloon - 1].x, layout::kStringFeet[balloon - 1].y);
    const QPointF pilot(layout::kStringsMeet.x, layout::kStringsMeet.y - 1);
    return foot + (pilot - foot) * along;
}

// What the window last put on the screen: offscreen, its backing store's image. It keeps each
// repaint as it was made, while a grab would render the window afresh. Null if there is none.
inline QImage shownOnScreen(const QWidget& window) {
    const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    return store ? store->convertToFormat(QImage::Format_RGB32) : QImage();
}

// Text is the only dark thing the game draws.
inline bool isInk(QColor colour) {
    return colour.value() < 128;
}

// The bounding box of the ink in an image.
inline QRect inkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixelColor(x, y)))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// White, the strings' colour, within `reach` pixels of the image's pixel p.
inline bool whiteNear(const QImage& image, QPoint p, int reach = 1) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (image.pixelColor(p + QPoint(dx, dy)) == kWhite)
                return true;
    return false;
}
