/*
 * Sets up balloon sizes and draws, runs Timer1_Timer by hand and compares what the tick leaves in
 * the sizes, the canvas, the label, the pictures and the timer. A tick takes five steps, one for
 * each balloon: the step's draw takes 2 from the balloon it strikes, then the step's own balloon
 * loses 1 and is held to 399. Whether that balloon bursts is settled there too. Scripted draws
 * must be queued before the tick that uses them; tests that need many ticks go through
 * tickKeepingBalloonsFull.
 */
#include "fixture.h"

#include <QTest>

#include <array>
#include <climits>
#include <cmath>

// One number for each of the five balloons.
using Sizes = std::array<int, 5>;
using Hits = Sizes;
// Hits is the same type as Sizes, so one declaration serves both columns. The alias is needed as
// well: the comma in std::array<int, 5> would split the macro's argument.
Q_DECLARE_METATYPE(Sizes)

namespace {

// balloonSize is counted from 1 and Sizes from 0, so element 0 of the game's array is left out.
Sizes sizesOf(const pomaru& game) {
    return {game.balloonSize[1], game.balloonSize[2], game.balloonSize[3], game.balloonSize[4],
            game.balloonSize[5]};
}

} // namespace

class TickTest : public GameTest {
    Q_OBJECT

private slots:
    void startHidesItselfAndGivesTheTimerItsFirstInterval() {
        QCOMPARE(game->Timer1.interval(), 0);
        QTest::mouseClick(&game->Command6, Qt::LeftButton);
        QCOMPARE(game->Timer1.interval(), 100);
        QVERIFY(game->Timer1.enabled());
        QVERIFY(!game->Command6.isVisible());
        // isVisible() is false for every child of a hidden window, so a pump still showing proves
        // that the window did not go with the button.
        QVERIFY(game->Command3.isVisible());
    }

    // The expected sizes follow from the order inside a step, strike first, own loss and cap
    // after. In the first row balloon 3 is struck at all five steps: 400 - 5 * 2 - 1 = 389.
    void balloonsLoseAir_data() {
        QTest::addColumn<Sizes>("before");
        QTest::addColumn<Hits>("hits");
        QTest::addColumn<Sizes>("after");
        QTest::newRow("each loses 1, the one struck 2 a draw")
            << Sizes{400, 400, 400, 400, 400} << Hits{3, 3, 3, 3, 3}
            << Sizes{399, 399, 389, 399, 399};
        QTest::newRow("each struck at its own step")
            << Sizes{400, 400, 400, 400, 400} << Hits{1, 2, 3, 4, 5}
            << Sizes{397, 397, 397, 397, 397};
        QTest::newRow("struck after its step: loss shows next tick")
            << Sizes{400, 400, 400, 400, 400} << Hits{1, 1, 1, 1, 1}
            << Sizes{389, 399, 399, 399, 399};
        QTest::newRow("struck before its step: loses before its cap")
            << Sizes{400, 400, 400, 400, 400} << Hits{5, 5, 5, 5, 5}
            << Sizes{399, 399, 399, 399, 389};
        // The cap takes balloons 1, 3 and 5 to 399 in one tick, however much they held. Balloon 4
        // was not above full, so its strikes count: 400 - 8 - 1 = 391 at its step, 389 after the
        // last draw.
        QTest::newRow("pumped above full is capped")
            << Sizes{430, 400, 520, 400, 401} << Hits{4, 4, 4, 4, 4}
            << Sizes{399, 399, 399, 389, 399};
        // Balloon 2 is struck before its own step, 430 - 2 - 1 = 427, which the cap cuts to 399.
        // Balloon 1 is struck after its step, by the last four draws: 399 - 8 = 391.
        QTest::newRow("a strike on a pumped balloon is lost to its cap")
            << Sizes{400, 430, 400, 400, 400} << Hits{2, 1, 1, 1, 1}
            << Sizes{391, 399, 399, 399, 399};
        QTest::newRow("pumped to the limit of the count")
            << Sizes{INT_MAX, 400, 400, 400, 400} << Hits{2, 3, 4, 5, 2}
            << Sizes{399, 395, 397, 397, 397};
    }
    void balloonsLoseAir() {
        QFETCH(Sizes, before);
        QFETCH(Hits, hits);
        QFETCH(Sizes, after);
        std::copy(before.begin(), before.end(), game->balloonSize.begin() + 1);
        scriptHits(services, {hits[0], hits[1], hits[2], hits[3], hits[4]});
        game->Timer1_Timer();
        QCOMPARE(sizesOf(*game), after);
        QCOMPARE(game->hitIndex, hits[4]);
        QVERIFY(services.messages.empty());
    }

    void balloonsAreFilledInTheirColours_data() {
        QTest::addColumn<int>("balloon");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("1 green") << 1 << QColor(0, 255, 0);
        QTest::newRow("2 blue, not the sky's cyan") << 2 << QColor(0, 0, 255);
        QTest::newRow("3 red") << 3 << QColor(255, 0, 0);
        QTest::newRow("4 magenta") << 4 << QColor(255, 0, 255);
        QTest::newRow("5 yellow") << 5 << QColor(255, 255, 0);
    }
    void balloonsAreFilledInTheirColours() {
        QFETCH(int, balloon);
        QFETCH(QColor, fill);
        // Each balloon is struck once, at its own step, so all five are drawn at 400 - 2 - 1 =
        // 397.
        scriptHits(services, {1, 2, 3, 4, 5});
        game->Timer1_Timer();
        const QImage& canvas = game->canvas.image();
        const QPoint centre = balloonCentrePixel(balloon);
        // Radius 397 twips, 26 pixels: the fill reaches 25, the sky-coloured rim 27.
        QCOMPARE(canvas.pixelColor(centre), fill);
        QCOMPARE(canvas.pixelColor(centre.x(), centre.y() - 24), fill);
        QCOMPARE(canvas.pixelColor(centre.x(), centre.y() - 26), kSky);
        QCOMPARE(canvas.pixelColor(centre.x(), centre.y() + 24), fill);
        QCOMPARE(canvas.pixelColor(centre.x(), centre.y() + 26), kSky);
    }

    void aShrunkBalloonLeavesNoTraceOfItsLargerImage() {
        scriptHits(services, {1, 2, 3, 4, 5});
        game->Timer1_Timer();
        // The first tick left balloon 3 at 397; five strikes and its own loss now take 11.
        scriptHits(services, {3, 3, 3, 3, 3});
        game->Timer1_Timer();
        // Balloon 3 is now 386: nothing red may stand outside its new fill (371 twips).
        const QImage& canvas = game->canvas.image();
        const QPoint centre = balloonCentrePixel(3);
        for (int y = 0; y < 70; ++y)
            for (int x = centre.x() - 30; x <= centre.x() + 30; ++x) {
                const double distance = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                // 371 twips are 24.7 pixels at 15 twips each; with 1.5 allowed for the edge, red
                // is refused beyond 26.2 pixels.
                if (distance > 371 / 15.0 + 1.5)
                    QVERIFY2(canvas.pixelColor(x, y) != QColor(255, 0, 0),
                             qPrintable(QStringLiteral("red left at %1,%2").arg(x).arg(y)));
            }
    }

    // Balloons 2 to 5 drawn at 399 twips, 27 pixels: each is ringed by two pixels of sky, which
    // are all a player sees of its outline, where they cover what lies under the balloon's edge:
    // the top of its string, and the edge of a neighbour 53 pixels away.
    void fullBalloonsHideTheTopOfTheirStrings_data() {
        QTest::addColumn<int>("balloon");
        for (int k = 2; k <= 5; ++k)
            QTest::addRow("balloon %d", k) << k;
    }
    void fullBalloonsHideTheTopOfTheirStrings() {
        QFETCH(int, balloon);
        // All five draws strike balloon 1, so balloons 2 to 5 lose only their own 1 and are drawn
        // at 399, the largest size a tick leaves.
        scriptHits(services, {1, 1, 1, 1, 1});
        game->Timer1_Timer();
        QCOMPARE(game->balloonSize[balloon], 399);
        const QImage& canvas = game->canvas.image();
        const QPoint centre = balloonCentrePixel(balloon);
        // The fill still shows at 25, so the sky found at 26 and 27 is the rim and not a balloon
        // drawn too small.
        QCOMPARE(canvas.pixelColor(centre.x(), centre.y() + 25), canvas.pixelColor(centre));
        for (int below : {26, 27})
            for (int x = centre.x() - 3; x <= centre.x() + 3; ++x)
                QVERIFY2(canvas.pixelColor(x, centre.y() + below) == kSky,
                         qPrintable(QStringLiteral("no rim at %1,%2").arg(x).arg(below)));
        // The string goes on below the rim.
        QVERIFY(whiteNear(canvas, alongString(balloon, 0.05).toPoint()));
    }

    void fullNeighboursArePartedByTheLatersRim_data() {
        QTest::addColumn<int>("balloon");
        QTest::newRow("balloons 2 and 3") << 2;
        QTest::newRow("balloons 3 and 4") << 3;
    }
    void fullNeighboursArePartedByTheLatersRim() {
        QFETCH(int, balloon);
        scriptHits(services, {1, 1, 1, 1, 1});
        game->Timer1_Timer();
        const QImage& canvas = game->canvas.image();
        const int y = balloonCentrePixel(balloon).y();
        // Counted from one centre to the next: exactly 2 rules out both a missing rim, where the
        // fills would touch, and two rims side by side.
        int sky = 0;
        for (int x = balloonCentrePixel(balloon).x(); x < balloonCentrePixel(balloon + 1).x(); ++x)
            sky += canvas.pixelColor(x, y) == kSky;
        QCOMPARE(sky, 2);
    }

    // The interval after tick n is 101 - n, but not under 1: tick 50 gives 51, tick 100 gives 1,
    // and tick 250 stays there.
    void ticksComeFasterDownToOneMillisecond_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("interval");
        QTest::newRow("first") << 1 << 100;
        QTest::newRow("second") << 2 << 99;
        QTest::newRow("fiftieth") << 50 << 51;
        QTest::newRow("ninety-ninth") << 99 << 2;
        QTest::newRow("hundredth") << 100 << 1;
        QTest::newRow("long after") << 250 << 1;
    }
    void ticksComeFasterDownToOneMillisecond() {
        QFETCH(int, ticks);
        QFETCH(int, interval);
        tickKeepingBalloonsFull(*game, ticks);
        QCOMPARE(game->Timer1.interval(), interval);
        // tickInterval is already one step ahead, holding what the next tick will give the timer:
        // after the first tick it is 99 while the timer is set to 100.
        QCOMPARE(game->tickInterval, std::max(interval - 1, 1));
        QVERIFY(game->Timer1.enabled());
    }

    // The distance is 0.2 added up once a tick, which is not the tick count times 0.2.
    void labelShowsTheWholeMetresOfTheAddedUpDistance_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<double>("distance");
        QTest::addColumn<QString>("label");
        QTest::newRow("4") << 4 << 0.8 << QStringLiteral("0m");
        QTest::newRow("5") << 5 << 1.0 << QStringLiteral("1m");
        // Ten additions of 0.2 stop just short of 2, and the label cuts off the fraction instead
        // of rounding, so it still reads 1m.
        QTest::newRow("10, just below 2") << 10 << 1.9999999999999998 << QStringLiteral("1m");
        QTest::newRow("11") << 11 << 2.1999999999999997 << QStringLiteral("2m");
        QTest::newRow("600, just above 120") << 600 << 120.00000000000117 << QStringLiteral("120m");
    }
    void labelShowsTheWholeMetresOfTheAddedUpDistance() {
        QFETCH(int, ticks);
        QFETCH(double, distance);
        QFETCH(QString, label);
        QCOMPARE(game->Label1.text(), QStringLiteral("0m"));
        tickKeepingBalloonsFull(*game, ticks);
        QCOMPARE(game->Label1.text(), label);
        // QCOMPARE on plain doubles is approximate and would take 2.0 for 1.9999999999999998; with
        // both sides wrapped in Exactly, that comparison is not the one used.
        QCOMPARE(Exactly{game->distance}, Exactly{distance});
    }

    // Where the pictures are, in twips and in window pixels: 314 is beyond the right edge.
    void cloudAndIslandDriftAndComeBack_data() {
        // The cloud moves 10 twips a tick and the island 50, from 1: after 100 ticks the island
        // stands at 1 + 50 * 100 = 5001, and the next tick brings it to 51, as the first did.
        // Pixels are twips over 15, rounded: 1001 gives 67, 5001 gives 333.
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("cloudLeft");
        QTest::addColumn<int>("cloudX");
        QTest::addColumn<int>("islandLeft");
        QTest::addColumn<int>("islandX");
        QTest::newRow("first tick") << 1 << 11 << 1 << 51 << 3;
        QTest::newRow("island past the edge, out of sight") << 100 << 1001 << 67 << 5001 << 333;
        QTest::newRow("island back at the left") << 101 << 1011 << 67 << 51 << 3;
        QTest::newRow("cloud past the edge, out of sight") << 500 << 5001 << 333 << 5001 << 333;
        QTest::newRow("cloud back at the left") << 501 << 11 << 1 << 51 << 3;
    }
    void cloudAndIslandDriftAndComeBack() {
        QFETCH(int, ticks);
        QFETCH(int, cloudLeft);
        QFETCH(int, cloudX);
        QFETCH(int, islandLeft);
        QFETCH(int, islandX);
        tickKeepingBalloonsFull(*game, ticks);
        QCOMPARE(game->Picture2.left(), cloudLeft);
        QCOMPARE(game->Picture3.left(), islandLeft);
        QCOMPARE(game->Picture2.pos(), QPoint(cloudX, layout::kCloud.top));
        QCOMPARE(game->Picture3.pos(), QPoint(islandX, layout::kIsland.top));
    }

    // A balloon ends the game when its own step leaves it below 10, its own draw by lot
    // included; pushed below 10 by the draws of later balloons, it plays on until its next step.
    void aBalloonBurstsBelowTenAtItsOwnStep_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<Hits>("hits");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("bursts");
        // The strikes all go to balloon 2, so balloon 1 loses just 1 at its step; 10 is the
        // smallest size it survives.
        QTest::newRow("at 10 it plays on") << 11 << Hits{2, 2, 2, 2, 2} << 10 << false;
        QTest::newRow("at 9 it bursts") << 10 << Hits{2, 2, 2, 2, 2} << 9 << true;
        // 12 - 2 - 1 = 9: the draw of its own step counts before the size is judged.
        QTest::newRow("at 9 by its own draw it bursts") << 12 << Hits{1, 2, 2, 2, 2} << 9 << true;
        // It stands at 11 when its step is judged; the four strikes after that take 8 and leave 3.
        QTest::newRow("below 10 by later draws it plays on")
            << 12 << Hits{2, 1, 1, 1, 1} << 3 << false;
        QTest::newRow("there, it bursts at its next step") << 3 << Hits{2, 3, 4, 5, 2} << 2 << true;
    }
    void aBalloonBurstsBelowTenAtItsOwnStep() {
        QFETCH(int, before);
        QFETCH(Hits, hits);
        QFETCH(int, after);
        QFETCH(bool, bursts);
        game->Command6_Click();
        game->balloonSize[1] = before;
        scriptHits(services, {hits[0], hits[1], hits[2], hits[3], hits[4]});
        game->Timer1_Timer();
        QCOMPARE(game->balloonSize[1], after);
        QCOMPARE(services.messages.size(), size_t(bursts));
        QCOMPARE(game->Timer1.enabled(), !bursts);
    }

    // A draw strikes balloon k when it lies in the k-th fifth of [0, 1), at the fifth's lower
    // edge too.
    void aDrawStrikesTheBalloonOfItsFifth_data() {
        QTest::addColumn<double>("draw");
        QTest::addColumn<int>("balloon");
        QTest::newRow("0") << 0.0 << 1;
        // The nearest double below an edge must still go to the lower balloon, and the nearest
        // below 1 to balloon 5, as there is no sixth.
        QTest::newRow("just under 0.2") << std::nextafter(0.2, 0.0) << 1;
        QTest::newRow("0.2") << 0.2 << 2;
        QTest::newRow("just under 1") << std::nextafter(1.0, 0.0) << 5;
    }
    void aDrawStrikesTheBalloonOfItsFifth() {
        QFETCH(double, draw);
        QFETCH(int, balloon);
        // All five steps draw the same number, so one balloon takes every strike: 400 - 10 - 1 =
        // 389, wherever its own step falls.
        services.draws.assign(5, draw);
        game->Timer1_Timer();
        QCOMPARE(game->hitIndex, balloon);
        // Struck at all five steps, it lost 2 at each besides the 1 every balloon loses.
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(game->balloonSize[k], k == balloon ? 389 : 399);
    }

    // The real draws lie where the game maps them to balloons, and reach the first balloon's
    // fifth and the last's: a stuck or a narrowed generator would spare some balloons.
    void realDrawsSpanZeroToBelowOne() {
        // These draws are not scripted, and the clock's seed makes them differ from run to run. An
        // even generator misses a given fifth in all 1000 draws with a chance of 0.8 to the 1000th
        // power, about 1 in 10^97, so a failure is not bad luck.
        toolkit::Services chance;
        chance.seedRandomFromClock();
        double lowest = 1, highest = 0;
        for (int n = 0; n < 1000; ++n) {
            const double draw = chance.random();
            QVERIFY2(draw >= 0 && draw < 1, qPrintable(QString::number(draw, 'g', 17)));
            lowest = std::min(lowest, draw);
            highest = std::max(highest, draw);
        }
        QVERIFY2(lowest < 0.2 && highest >= 0.8,
                 qPrintable(QStringLiteral("from %1 to %2").arg(lowest).arg(highest)));
    }
};

QTEST_MAIN(TickTest)
#include "tst_tick.moc"
