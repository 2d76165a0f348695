// What the window shows after every tick of a whole game, and at every frame of its fall, is
// exactly what painting the whole window afresh shows. The game repaints only what changed, and
// leaves alone balloons drawn again just as they were: nothing it leaves alone may be stale.
// Run once for each scale factor, with QT_SCALE_FACTOR set.

#include "fixture.h"

#include <QTest>

#include <algorithm>
#include <optional>

namespace {

// The first pixel where two pictures differ, or nothing when they are the same.
std::optional<QPoint> firstDifference(const QImage& shown, const QImage& whole) {
    if (shown.size() != whole.size())
        return QPoint(-1, -1);
    for (int y = 0; y < shown.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        const auto* end = left + shown.width();
        if (const auto* differs = std::mismatch(left, end, right).first; differs != end)
            return QPoint(int(differs - left), y);
    }
    return std::nullopt;
}

} // namespace

class ScreenTest : public GameTest {
    Q_OBJECT

private slots:
    void init() {
        GameTest::init();
        stale.clear();
        frames = 0;
        services.onFrame = [this] { expectWholePictureShown(QStringLiteral("fall")); };
    }

    // Pumps keep balloons at full size, where neighbours overlap by a pixel, then let them run
    // down: ticks where a balloon shrinks a pixel, ticks where it shows no change, a pumped
    // balloon growing back over its shrunk image, until balloon 3 bursts and the pilot falls.
    void aWholeGameWithPumpsAndAFallLeavesNothingStale() {
        game->Command6_Click();
        expectWholePictureShown(QStringLiteral("START"));
        for (int tick = 1; services.messages.empty(); ++tick) {
            QVERIFY2(tick < 400, "the game never ended");
            if (tick <= 20 || tick % 10 == 0)
                pumpEveryBalloon(*game);
            scriptHits(services, {tick % 5 + 1, 3, 3, tick % 4 + 1, 3});
            game->Timer1_Timer();
            expectWholePictureShown(QStringLiteral("tick %1").arg(tick));
        }
        QCOMPARE(game->balloonIndex, 6);
        QVERIFY(frames > 200);
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QLatin1Char('\n'))));
    }

    // Two bursts in one tick: balloon 4's text runs over balloon 5, which is then drawn again
    // over it just as it was shown the tick before.
    void twoBurstsInOneTickWriteOverTheNextBalloon() {
        game->Command6_Click();
        scriptHits(services, {3, 3, 3, 3, 3});
        game->Timer1_Timer();
        expectWholePictureShown(QStringLiteral("the tick before"));
        game->balloonSize = {0, 400, 10, 400, 10, 400};
        scriptHits(services, {3, 3, 3, 3, 3});
        game->Timer1_Timer();
        expectWholePictureShown(QStringLiteral("after the bursts"));
        QCOMPARE(services.messages.size(), size_t(2));
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QLatin1Char('\n'))));
    }

private:
    // Shows what the game left to repaint, and notes where the window shows anything but the
    // whole picture painted afresh.
    void expectWholePictureShown(const QString& when) {
        QCoreApplication::sendPostedEvents();
        ++frames;
        const QImage shown = shownOnScreen(*game);
        QVERIFY(!shown.isNull());
        const QImage whole = game->grab().toImage();
        if (const auto at = firstDifference(shown, whole.convertToFormat(QImage::Format_RGB32)))
            stale << QStringLiteral("%1: stale at (%2, %3)").arg(when).arg(at->x()).arg(at->y());
    }

    QStringList stale;
    int frames = 0;
};

QTEST_MAIN(ScreenTest)
#include "tst_screen.moc"
