/*
 * Checks how toolkit::Canvas draws lines, boxes, circles and text, by drawing in twips and reading
 * the resulting pixels back from its image. Twips are 15 to a pixel, so the centre (1500, 1500)
 * used by many tests is the pixel corner (100, 100). A fresh window and canvas are made before
 * every test and every data row, so fill style, draw width and position never carry over. Some
 * tests compare against a second canvas that had a simpler history, and the later ones also
 * compare with what the window shows. Colours are compared exactly, so a blended edge pixel counts
 * as neither ink nor background.
 */
#include "fixture.h"
#include "toolkit/canvas.h"
#include "toolkit/twips.h"

#include <QTest>

#include <cmath>
#include <functional>

using toolkit::Canvas;

using Drawing = std::function<void(Canvas&)>;
// Lets a drawing function be a column of a QTest data table, as drawingOnAShownCanvasIsShown
// needs.
Q_DECLARE_METATYPE(Drawing)

namespace {

const QColor kRed(255, 0, 0);

// Circles from now on solid red inside an outline `drawWidth` pixels wide.
void fillCirclesRed(Canvas& canvas, int drawWidth) {
    // The colour alone has no effect: until the style is Solid, a circle leaves its interior as it
    // was, as circleWithoutFillStyleLeavesItsInteriorAlone checks.
    canvas.setFillStyle(Canvas::FillStyle::Solid);
    canvas.setFillColor(kRed);
    canvas.setDrawWidth(drawWidth);
}

QColor pixelAt(const Canvas& canvas, int x, int y) {
    return canvas.image().pixelColor(x, y);
}

} // namespace

class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before each test function and, for one with a _data function, before each
    // of its rows.
    void init() {
        // The assignment destroys the previous test's window, so the old canvas pointer must not
        // be used between here and its replacement below.
        window = std::make_unique<QWidget>();
        window->resize(kClientArea);
        canvas = new Canvas(window.get(), kClientTwips, kSky);
    }

    void coversTheWholeClientAreaInSky() {
        QCOMPARE(canvas->size(), kClientArea);
        QCOMPARE(pixelAt(*canvas, 0, 0), kSky);
        // The last pixel of the area: 4710 by 4125 twips are 314 by 275 pixels.
        QCOMPARE(pixelAt(*canvas, 313, 274), kSky);
    }

    void filledBoxStartsAtItsTopEdgeAndMovesThePosition() {
        // The top edge, 3000 / 15, is row 200, so row 199 must stay sky. The far corner lies at
        // pixel (400, 333), beyond the client area: the ink is cut off there, but the position
        // keeps the corner as given.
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
        // Column 150 is the middle of a line from x 100 to 200, well away from its round ends.
        // Only rows of pure red are counted, so a line smeared over a neighbouring row fails.
        for (int y = 90; y < 110; ++y)
            painted += pixelAt(*canvas, 150, y) == kRed;
        QCOMPARE(painted, drawWidth);
        QCOMPARE(canvas->currentPosition(), QPoint(3000, 1500));
    }

    // Round at the ends: a line covers both its end points and goes on past them by about half
    // its width, on either side of them no more than a pixel off.
    void lineReachesPastItsEnds_data() {
        QTest::addColumn<int>("drawWidth");
        QTest::addColumn<int>("past");
        QTest::newRow("one pixel") << 1 << 0;
        QTest::newRow("five pixels") << 5 << 2;
    }
    void lineReachesPastItsEnds() {
        QFETCH(int, drawWidth);
        QFETCH(int, past);
        canvas->setDrawWidth(drawWidth);
        canvas->line({1500, 1500}, {3000, 1500}, kRed);
        // The pixel that must surely be red, one short of `past` to allow for rounding. Width 5
        // has past 2, so 99 and 201 must be red and 96 and 204 sky, with those between left open.
        // For width 1 the max keeps this at 0; at -1 the check would move inside the line.
        const int covered = std::max(past - 1, 0);
        QCOMPARE(pixelAt(*canvas, 100 - covered, 100), kRed);
        QCOMPARE(pixelAt(*canvas, 200 + covered, 100), kRed);
        QCOMPARE(pixelAt(*canvas, 100 - past - 2, 100), kSky);
        QCOMPARE(pixelAt(*canvas, 200 + past + 2, 100), kSky);
    }

    // Either corner first.
    void filledBoxFillsBetweenItsCorners_data() {
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<QPoint>("oppositeCorner");
        QTest::newRow("top left first") << QPoint(1500, 1500) << QPoint(3000, 2250);
        QTest::newRow("bottom right first") << QPoint(3000, 2250) << QPoint(1500, 1500);
        QTest::newRow("top right first") << QPoint(3000, 1500) << QPoint(1500, 2250);
    }
    void filledBoxFillsBetweenItsCorners() {
        QFETCH(QPoint, corner);
        QFETCH(QPoint, oppositeCorner);
        canvas->filledBox(corner, oppositeCorner, kRed);
        // The corners are at pixels (100, 100) and (200, 150). The right and bottom edges are
        // exclusive, so the last inked pixel is (199, 149), whichever corner came first.
        QCOMPARE(inkedBox(), QRect(QPoint(100, 100), QPoint(199, 149)));
        // The position is the second corner as given, not the bottom right one.
        QCOMPARE(canvas->currentPosition(), oppositeCorner);
    }

    void circleFillsItsInteriorAndLeavesThePositionAtItsCentre() {
        fillCirclesRed(*canvas, 2);
        canvas->circle({1500, 1500}, 300, Qt::black);
        // Radius 20 pixels, its outline 2 pixels wide astride it.
        for (int side : {-1, 1}) {
            // The outline covers distances 19 to 21 from the centre, so 18 is still fill, 20 is
            // outline and 22 is sky.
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

    // The outline drawn astride the circle: its pixels lie, on average, at the radius, 20 pixels.
    void circleWithoutFillStyleIsOutlinedOnItsRadius_data() {
        QTest::addColumn<int>("drawWidth");
        for (int width = 1; width <= 4; ++width)
            QTest::addRow("%d pixels", width) << width;
    }
    void circleWithoutFillStyleIsOutlinedOnItsRadius() {
        QFETCH(int, drawWidth);
        canvas->setDrawWidth(drawWidth);
        canvas->circle({1500, 1500}, 300, Qt::black);
        double distances = 0;
        int outline = 0;
        for (int y = 0; y < kClientArea.height(); ++y)
            for (int x = 0; x < kClientArea.width(); ++x)
                if (pixelAt(*canvas, x, y) == QColor(Qt::black)) {
                    // Measured from the middle of the pixel, hence the halves; without them the
                    // mean would be skewed, as the circle's centre is a pixel corner.
                    distances += std::hypot(x + 0.5 - 100, y + 0.5 - 100);
                    ++outline;
                }
        // With no black pixel at all this is 0 / 0, not a number, and the comparison below fails
        // as it should.
        const double meanRadius = distances / outline;
        QVERIFY2(std::abs(meanRadius - 20) < 0.25, qPrintable(QString::number(meanRadius)));
        // Circumference times width: for 2 pixels about 251, so between 202 and 301 black pixels
        // pass. The mean radius alone would also accept an outline with gaps or of the wrong
        // width.
        const double area = 2 * M_PI * 20 * drawWidth;
        QVERIFY2(outline > 0.8 * area && outline < 1.2 * area,
                 qPrintable(QString::number(outline)));
    }

    void circleOfNoRadiusDrawsNothing_data() {
        QTest::addColumn<int>("radius");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1;
    }
    void circleOfNoRadiusDrawsNothing() {
        QFETCH(int, radius);
        fillCirclesRed(*canvas, 2);
        // QImage shares its data until one side is written to, so this keeps the old picture
        // whatever is drawn afterwards.
        const QImage before = canvas->image();
        canvas->circle({1500, 1500}, radius, Qt::black);
        QCOMPARE(canvas->image(), before);
        // The position moves even though nothing is drawn; the printing test and drawOverCircle
        // use a circle of radius 0 for just that.
        QCOMPARE(canvas->currentPosition(), QPoint(1500, 1500));
    }

    // A balloon a few twips across at its last drawing is all outline.
    void circleWithinItsOutlineHasNoFill_data() {
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("drawWidth");
        // Radius 5 is a third of a pixel and 15 is one pixel. An outline 2 wide reaches one pixel
        // inwards from the radius, so it meets itself at the centre and leaves no room for fill.
        QTest::newRow("under a pixel") << 5 << 2;
        QTest::newRow("a pixel") << 15 << 2;
        QTest::newRow("a pixel, wide outline") << 15 << 4;
    }
    void circleWithinItsOutlineHasNoFill() {
        QFETCH(int, radius);
        QFETCH(int, drawWidth);
        fillCirclesRed(*canvas, drawWidth);
        canvas->circle({1500, 1500}, radius, Qt::black);
        // Rules out a canvas that drew nothing, which the search for red below would accept.
        QVERIFY(inkedBox().contains(100, 100));
        for (int y = 90; y < 110; ++y)
            for (int x = 90; x < 110; ++x)
                QVERIFY2(pixelAt(*canvas, x, y) != kRed,
                         qPrintable(QStringLiteral("fill at %1,%2").arg(x).arg(y)));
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
        fillCirclesRed(*canvas, 2);
        // At pixel (160, 66.67): the centre falls between pixel rows, where rounding could leave a
        // trace.
        const QPoint centre(2400, 1000);
        canvas->circle(centre, before, kSky);
        // Both rims are sky-coloured, so whatever shows outside the new rim is red left from the
        // larger circle.
        canvas->circle(centre, after, kSky);
        const QPointF centrePixels = QPointF(centre) / toolkit::kTwipsPerPixel;
        // The rim is 2 pixels wide, so adding 3 below gives one pixel past the new radius, its
        // outer edge. For 389 twips, radius 25.93, this is 23.93 and everything beyond 26.93 must
        // be sky.
        const double innerEdge = (after - 15) / double(toolkit::kTwipsPerPixel) - 1;
        for (int y = 0; y < kClientArea.height(); ++y)
            for (int x = 0; x < kClientArea.width(); ++x) {
                const double distance =
                    std::hypot(x + 0.5 - centrePixels.x(), y + 0.5 - centrePixels.y());
                if (distance > innerEdge + 3 && pixelAt(*canvas, x, y) != kSky)
                    QFAIL(qPrintable(QStringLiteral("fringe at %1,%2").arg(x).arg(y)));
            }
        // The fill itself must remain, or a canvas wiped clean would pass.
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
        // This canvas gets the same overlay and final circle but never the first circle. If the
        // redraw on the other one were wrongly skipped, the overlay would stay on top and the
        // images would differ.
        Canvas fresh(window.get(), kClientTwips, kSky);
        for (Canvas* c : {canvas, &fresh})
            fillCirclesRed(*c, 2);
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
        Canvas fresh(window.get(), kClientTwips, kSky);
        // Set before anything is drawn, so this canvas is sharp from the start, while the other
        // draws its first circle at its initial ratio.
        fresh.showAtRatio(3);
        for (Canvas* c : {canvas, &fresh}) {
            fillCirclesRed(*c, 2);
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
        // The circle moved x to 3000 as well, so it has to be set again.
        canvas->setCurrentX(1200);
        canvas->print(QStringLiteral("PUSHU-"));

        const QFontMetrics metrics(canvas->font());
        // The position (1200, 600) is pixel (80, 40), the top left of the text and not its
        // baseline.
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
        // The loop above is also content with no ink at all; this is not.
        QVERIFY(inked > 20);
        QCOMPARE(canvas->currentPosition().x(), 0);
        // The next line starts the font's line spacing in whole pixels lower, whatever
        // fraction of a pixel the font's own spacing has.
        QCOMPARE(canvas->currentPosition().y(),
                 600 + metrics.lineSpacing() * toolkit::kTwipsPerPixel);
    }

    void showsWhatWasDrawnBeforeTheWindowWasShown() {
        canvas->filledBox({0, 3000}, {6000, 5000}, Qt::blue);
        window->show();
        const QImage shown = window->grab().toImage();
        QCOMPARE(shown.pixelColor(10, 199), kSky);
        QCOMPARE(shown.pixelColor(10, 200), QColor(Qt::blue));
    }

    // What is drawn after the window is up reaches the screen, every pixel of it.
    void drawingOnAShownCanvasIsShown_data() {
        QTest::addColumn<Drawing>("draw");
        QTest::newRow("wide line") << Drawing([](Canvas& c) {
            c.setDrawWidth(7);
            c.line({600, 3600}, {4200, 450}, kRed);
        });
        QTest::newRow("box, bottom right first") << Drawing([](Canvas& c) {
            c.filledBox({4200, 3600}, {600, 450}, kRed);
        });
        QTest::newRow("circle") << Drawing([](Canvas& c) {
            fillCirclesRed(c, 3);
            c.circle({2400, 2000}, 1200, Qt::black);
        });
        QTest::newRow("circle over the top left corner") << Drawing([](Canvas& c) {
            fillCirclesRed(c, 2);
            c.circle({0, 0}, 600, Qt::black);
        });
        QTest::newRow("circle over the bottom right corner") << Drawing([](Canvas& c) {
            fillCirclesRed(c, 2);
            // The corner is pixel (314, 275), just past the last one, so only about a quarter of
            // the circle lies on the canvas.
            c.circle({4710, 4125}, 600, Qt::black);
        });
        QTest::newRow("text") << Drawing([](Canvas& c) {
            c.setCurrentX(2400);
            c.print(QStringLiteral("PUSHU-"));
        });
    }
    void drawingOnAShownCanvasIsShown() {
        QFETCH(Drawing, draw);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QImage before = canvas->image();
        draw(*canvas);
        // Without a change in the image, the comparison with the screen would prove nothing.
        QVERIFY(canvas->image() != before);
        // Delivers a repaint that was posted as an event, so that the window is up to date before
        // it is read.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(shownOnScreen(*window), canvas->image());
    }

private:
    // Passed through the data table as int and cast back in the test, which saves declaring it as
    // a metatype.
    enum class OverCircle { Line, Box, Text, Neighbour };
    static constexpr QPoint kCircleCentre{1500, 1500};

    // Draws over part of the circle at kCircleCentre, radius 300, in other colours.
    static void drawOverCircle(Canvas& c, OverCircle drawing) {
        switch (drawing) {
        case OverCircle::Line:
            c.line({1000, 1000}, {2000, 2000}, Qt::white);
            break;
        case OverCircle::Box:
            // From pixel 93 to 133, so it covers the centre and runs past the circle's edge at
            // 120.
            c.filledBox({1400, 1400}, {2000, 2000}, Qt::blue);
            break;
        case OverCircle::Text:
            c.circle({1350, 1450}, 0, Qt::black); // only to set the position
            c.print(QStringLiteral("PUSHU-"));
            break;
        case OverCircle::Neighbour:
            c.setFillColor(Qt::green);
            // The centres are 400 twips apart and the radii add up to 600, so the two circles
            // overlap.
            c.circle({1900, 1500}, 300, Qt::black);
            // Put back so that the caller's next circle is the same as its first; in green it
            // would be a different circle, not a repeat.
            c.setFillColor(kRed);
            break;
        }
    }

    // The bounding box of what is not sky.
    QRect inkedBox() const {
        // Stays a null rectangle if everything is sky, and uniting a null rectangle with a pixel
        // gives that pixel alone.
        QRect box;
        for (int y = 0; y < kClientArea.height(); ++y)
            for (int x = 0; x < kClientArea.width(); ++x)
                if (pixelAt(*canvas, x, y) != kSky)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    std::unique_ptr<QWidget> window;
    // Set by init and valid only as long as the window of the same test.
    Canvas* canvas = nullptr;
};

QTEST_MAIN(CanvasTest)
#include "tst_canvas.moc"
