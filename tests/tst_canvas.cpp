#include "fixture.h"
#include "toolkit/canvas.h"
#include "toolkit/twips.h"

#include <QTest>

#include <cmath>

using toolkit::Canvas;

namespace {

const QColor kRed(255, 0, 0);
constexpr QSize kArea(4710, 4125);

QColor pixelAt(const Canvas& canvas, int x, int y) {
    return canvas.image().pixelColor(x, y);
}

} // namespace

class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window = std::make_unique<QWidget>();
        window->resize(kClientArea);
        canvas = new Canvas(window.get(), kArea, kSky);
    }

    void coversTheWholeClientAreaInSky() {
        QCOMPARE(canvas->size(), kClientArea);
        QCOMPARE(pixelAt(*canvas, 0, 0), kSky);
        QCOMPARE(pixelAt(*canvas, 313, 274), kSky);
    }

    void filledBoxStartsAtItsTopEdgeAndMovesThePosition() {
        canvas->filledBox({0, 3000}, {6000, 5000}, Qt::blue);
        QCOMPARE(pixelAt(*canvas, 10, 199), kSky);
        QCOMPARE(pixelAt(*canvas, 10, 200), QColor(Qt::blue));
        QCOMPARE(pixelAt(*canvas, 313, 274), QColor(Qt::blue));
        QCOMPARE(canvas->currentPosition(), QPoint(6000, 5000));
    }

    void lineIsDrawWidthPixelsWide_data() {
        QTest::addColumn<int>("drawWidth");
        QTest::newRow("one pixel") << 1;
        QTest::newRow("two pixels") << 2;
        QTest::newRow("three pixels") << 3;
    }
    void lineIsDrawWidthPixelsWide() {
        QFETCH(int, drawWidth);
        canvas->setDrawWidth(drawWidth);
        canvas->line({1500, 1500}, {3000, 1500}, kRed);
        int painted = 0;
        for (int y = 90; y < 110; ++y)
            painted += pixelAt(*canvas, 150, y) == kRed;
        QCOMPARE(painted, drawWidth);
        QCOMPARE(canvas->currentPosition(), QPoint(3000, 1500));
    }

    void circleFillsItsInteriorAndLeavesThePositionAtItsCentre() {
        canvas->setFillStyle(Canvas::FillStyle::Solid);
        canvas->setFillColor(kRed);
        canvas->setDrawWidth(2);
        canvas->circle({1500, 1500}, 300, Qt::black);
        // Radius 20 pixels, its outline 2 pixels wide astride it.
        for (int side : {-1, 1}) {
            QCOMPARE(pixelAt(*canvas, 100, 100 + side * 18), kRed);
            QCOMPARE(pixelAt(*canvas, 100, 100 + side * 20), QColor(Qt::black));
            QCOMPARE(pixelAt(*canvas, 100 + side * 20, 100), QColor(Qt::black));
            QCOMPARE(pixelAt(*canvas, 100, 100 + side * 22), kSky);
        }
        QCOMPARE(canvas->currentPosition(), QPoint(1500, 1500));
    }

    void circleWithoutFillStyleLeavesItsInteriorAlone() {
        canvas->setFillColor(kRed);
        canvas->circle({1500, 1500}, 300, Qt::black);
        QCOMPARE(pixelAt(*canvas, 100, 100), kSky);
        QCOMPARE(pixelAt(*canvas, 100, 80), QColor(Qt::black));
    }

    void circleOfNoRadiusDrawsNothing_data() {
        QTest::addColumn<int>("radius");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1;
    }
    void circleOfNoRadiusDrawsNothing() {
        QFETCH(int, radius);
        canvas->setFillStyle(Canvas::FillStyle::Solid);
        canvas->setFillColor(kRed);
        canvas->setDrawWidth(2);
        const QImage before = canvas->image();
        canvas->circle({1500, 1500}, radius, Qt::black);
        QCOMPARE(canvas->image(), before);
        QCOMPARE(canvas->currentPosition(), QPoint(1500, 1500));
    }

    // A balloon loses up to 11 twips between two drawings; its sky-coloured rim must hide every
    // trace of the larger image.
    void shrunkCircleLeavesNoFringe_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("full balloon, least loss") << 400 << 399;
        QTest::newRow("full balloon, most loss") << 400 << 389;
        QTest::newRow("small balloon") << 60 << 49;
        QTest::newRow("odd centre") << 233 << 222;
    }
    void shrunkCircleLeavesNoFringe() {
        QFETCH(int, before);
        QFETCH(int, after);
        canvas->setFillStyle(Canvas::FillStyle::Solid);
        canvas->setFillColor(kRed);
        canvas->setDrawWidth(2);
        const QPoint centre(2400, 1000);
        canvas->circle(centre, before, kSky);
        canvas->circle(centre, after, kSky);
        const QPointF centrePixels = QPointF(centre) / toolkit::kTwipsPerPixel;
        const double innerEdge = (after - 15) / double(toolkit::kTwipsPerPixel) - 1;
        for (int y = 0; y < kClientArea.height(); ++y)
            for (int x = 0; x < kClientArea.width(); ++x) {
                const double distance =
                    std::hypot(x + 0.5 - centrePixels.x(), y + 0.5 - centrePixels.y());
                if (distance > innerEdge + 3 && pixelAt(*canvas, x, y) != kSky)
                    QFAIL(qPrintable(QStringLiteral("fringe at %1,%2").arg(x).arg(y)));
            }
        QCOMPARE(pixelAt(*canvas, qRound(centrePixels.x()), qRound(centrePixels.y())), kRed);
    }

    // The same circle drawn again may be skipped only while its pixels are as it left them: after
    // any drawing over it, it must come out on top as if drawn for the first time.
    void circleDrawnAgainCoversWhatWasDrawnOverIt_data() {
        QTest::addColumn<int>("drawing");
        QTest::newRow("a line") << int(OverCircle::Line);
        QTest::newRow("a filled box") << int(OverCircle::Box);
        QTest::newRow("printed text") << int(OverCircle::Text);
        QTest::newRow("a neighbouring circle") << int(OverCircle::Neighbour);
    }
    void circleDrawnAgainCoversWhatWasDrawnOverIt() {
        QFETCH(int, drawing);
        Canvas fresh(window.get(), kArea, kSky);
        for (Canvas* c : {canvas, &fresh}) {
            c->setFillStyle(Canvas::FillStyle::Solid);
            c->setFillColor(kRed);
            c->setDrawWidth(2);
        }
        canvas->circle(kCircleCentre, 300, Qt::black);
        drawOverCircle(*canvas, OverCircle(drawing));
        canvas->circle(kCircleCentre, 300, Qt::black);
        drawOverCircle(fresh, OverCircle(drawing));
        fresh.circle(kCircleCentre, 300, Qt::black);
        QCOMPARE(canvas->image(), fresh.image());
    }

    // Shown at a ratio no screen had while it was drawn, the picture starts blown up; a circle
    // drawn again there must be drawn sharp, though it was shown as drawn before. Around it the
    // blown-up edge of its first drawing may still show.
    void circleDrawnAgainAtANewRatioIsSharp() {
        Canvas fresh(window.get(), kArea, kSky);
        fresh.showAtRatio(3);
        for (Canvas* c : {canvas, &fresh}) {
            c->setFillStyle(Canvas::FillStyle::Solid);
            c->setFillColor(kRed);
            c->setDrawWidth(2);
            c->circle(kCircleCentre, 300, Qt::black);
        }
        canvas->showAtRatio(3);
        canvas->circle(kCircleCentre, 300, Qt::black);
        fresh.circle(kCircleCentre, 300, Qt::black);
        QCOMPARE(canvas->image().devicePixelRatio(), 3.0);
        const QImage sharp = fresh.image();
        for (int y = 0; y < sharp.height(); ++y)
            for (int x = 0; x < sharp.width(); ++x)
                if (sharp.pixelColor(x, y) != kSky)
                    QCOMPARE(canvas->image().pixelColor(x, y), sharp.pixelColor(x, y));
    }

    void printWritesAtThePositionAndMovesToTheNextLine() {
        canvas->setCurrentX(1200);
        canvas->circle({3000, 600}, 0, Qt::black); // only to set the current y to 600
        canvas->setCurrentX(1200);
        canvas->print(QStringLiteral("PUSHU-"));

        const QFontMetrics metrics(canvas->font());
        const QRect text(80, 40, metrics.horizontalAdvance(QStringLiteral("PUSHU-")),
                         metrics.height());
        int inked = 0;
        for (int y = 0; y < kClientArea.height(); ++y)
            for (int x = 0; x < kClientArea.width(); ++x)
                if (pixelAt(*canvas, x, y) != kSky) {
                    QVERIFY2(text.contains(x, y),
                             qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
                    ++inked;
                }
        QVERIFY(inked > 20);
        QCOMPARE(canvas->currentPosition().x(), 0);
        QCOMPARE(canvas->currentPosition().y(), 600 + metrics.lineSpacing() * 15);
    }

    void showsWhatWasDrawnBeforeTheWindowWasShown() {
        canvas->filledBox({0, 3000}, {6000, 5000}, Qt::blue);
        window->show();
        const QImage shown = window->grab().toImage();
        QCOMPARE(shown.pixelColor(10, 199), kSky);
        QCOMPARE(shown.pixelColor(10, 200), QColor(Qt::blue));
    }

private:
    enum class OverCircle { Line, Box, Text, Neighbour };
    static constexpr QPoint kCircleCentre{1500, 1500};

    // Draws over part of the circle at kCircleCentre, radius 300, in other colours.
    static void drawOverCircle(Canvas& c, OverCircle drawing) {
        switch (drawing) {
        case OverCircle::Line:
            c.line({1000, 1000}, {2000, 2000}, Qt::white);
            break;
        case OverCircle::Box:
            c.filledBox({1400, 1400}, {2000, 2000}, Qt::blue);
            break;
        case OverCircle::Text:
            c.circle({1350, 1450}, 0, Qt::black); // only to set the position
            c.print(QStringLiteral("PUSHU-"));
            break;
        case OverCircle::Neighbour:
            c.setFillColor(Qt::green);
            c.circle({1900, 1500}, 300, Qt::black);
            c.setFillColor(kRed);
            break;
        }
    }

    std::unique_ptr<QWidget> window;
    Canvas* canvas = nullptr;
};

QTEST_MAIN(CanvasTest)
#include "tst_canvas.moc"
