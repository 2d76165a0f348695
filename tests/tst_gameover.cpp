#include "fixture.h"
#include "toolkit/twips.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QTest>

// Where the ink of "PUSHU-" begins, in pixels, when it is written at the left edge: the face's
// own margin before its "P".
int inkLeftOfBurstText(const QFont& font) {
    QImage blank(100, 40, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QPainter painter(&blank);
    painter.setFont(font);
    painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), QStringLiteral("PUSHU-"));
    painter.end();
    return inkOf(blank).left();
}

class GameOverTest : public GameTest {
    Q_OBJECT

private slots:
    // The text's left edge in twips.
    void burstIsWrittenBesideTheBalloon_data() {
        QTest::addColumn<int>("balloon");
        QTest::addColumn<int>("textLeft");
        QTest::newRow("balloon 1") << 1 << 300;
        QTest::newRow("balloon 2") << 2 << 1200;
        QTest::newRow("balloon 3") << 3 << 2100;
        QTest::newRow("balloon 4") << 4 << 3000;
        QTest::newRow("balloon 5") << 5 << 3900;
    }
    void burstIsWrittenBesideTheBalloon() {
        QFETCH(int, balloon);
        QFETCH(int, textLeft);
        game->balloonSize[balloon] = 10;
        const int elsewhere = balloon == 1 ? 2 : 1;
        scriptHits(services, {elsewhere, elsewhere, elsewhere, elsewhere, elsewhere});
        game->Timer1_Timer();
        QCOMPARE(services.messages.size(), size_t(1));
        const QRect ink = inkOf(game->canvas.image());
        QCOMPARE(ink.left(),
                 textLeft / toolkit::kTwipsPerPixel + inkLeftOfBurstText(game->canvas.font()));
        // Written from the balloon's centre, where its circle left the position.
        const int top = layout::kBalloonCentres[balloon - 1].y;
        QVERIFY2(ink.top() >= top && ink.top() <= top + 5, qPrintable(QString::number(ink.top())));
        QVERIFY(ink.width() > 20);
    }

    void messageReportsTheMetresBeforeThisTick_data() {
        QTest::addColumn<double>("distance");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("labelAfter");
        QTest::newRow("twelve metres") << 12.3 << QStringLiteral(" 12m") << QStringLiteral("12m");
        QTest::newRow("label moves on after")
            << 12.9 << QStringLiteral(" 12m") << QStringLiteral("13m");
        QTest::newRow("nothing flown") << 0.0 << QStringLiteral(" 0m") << QStringLiteral("0m");
    }
    void messageReportsTheMetresBeforeThisTick() {
        QFETCH(double, distance);
        QFETCH(QString, prompt);
        QFETCH(QString, labelAfter);
        game->distance = distance;
        game->balloonSize[4] = 5;
        QString labelDuringMessage;
        services.onMessage = [&] { labelDuringMessage = game->Label1.text(); };
        game->Timer1_Timer();
        QCOMPARE(services.messages.size(), size_t(1));
        QCOMPARE(services.messages[0].prompt, prompt);
        QCOMPARE(services.messages[0].title, QStringLiteral("GAME OVER"));
        QCOMPARE(labelDuringMessage, QStringLiteral("0m"));
        QCOMPARE(game->Label1.text(), labelAfter);
    }

    void timerIsStoppedBeforeTheFallAndForGood() {
        game->Command6_Click();
        game->balloonSize[2] = 10;
        bool enabledDuringFall = true;
        bool enabledDuringMessage = true;
        services.onFrame = [&] { enabledDuringFall &= game->Timer1.enabled(); };
        services.onMessage = [&] { enabledDuringMessage = game->Timer1.enabled(); };
        game->Timer1_Timer();
        QVERIFY(!enabledDuringFall);
        QVERIFY(!enabledDuringMessage);
        QVERIFY(!game->Timer1.enabled());
        // The tick still finished its steps, and the interval it set did not wake the timer.
        QCOMPARE(game->Timer1.interval(), 100);
        QCOMPARE(game->tickInterval, 99);
        QCOMPARE(game->Picture2.left(), 11);
        QCOMPARE(game->Picture3.left(), 51);
    }

    void noTickRunsAfterTheGame() {
        game->Command6_Click();
        game->balloonSize[5] = 10;
        game->Timer1_Timer();
        const QImage canvas = game->canvas.image();
        const QPoint cloud = game->Picture2.pos();
        QTest::qWait(250);
        QCOMPARE(game->canvas.image(), canvas);
        QCOMPARE(game->Picture2.pos(), cloud);
        QCOMPARE(game->Label1.text(), QStringLiteral("0m"));
    }

    void pilotFallsRowByRowOutOfTheWindow() {
        game->Command6_Click();
        game->balloonSize[3] = 10;
        std::vector<int> tops;
        bool passedInFrontOfPump3 = false;
        services.onFrame = [&] {
            tops.push_back(game->Picture1.y());
            QCOMPARE(game->Picture1.x(), layout::kPilot.left);
            passedInFrontOfPump3 |= game->childAt(middleOf(layout::kPumps[2])) == &game->Picture1;
        };
        game->Timer1_Timer();
        // From 2000 twips down to 5500, below the window's 275 pixels.
        QCOMPARE(tops.front(), 133);
        QCOMPARE(tops.back(), 367);
        for (size_t i = 1; i < tops.size(); ++i)
            QCOMPARE(tops[i], tops[i - 1] + 1);
        QCOMPARE(game->fallTop, 5501);
        QVERIFY(passedInFrontOfPump3);
    }

    // The fall's pace, without waiting for it: from the burst, the pilot goes down the 3501
    // twips from 2000 to 5500 in a second, and each row he is shown at is due when he reaches it.
    void eachRowOfTheFallIsDueInItsTime() {
        using namespace std::chrono;
        game->balloonSize[1] = 10;
        // When each frame says the fall began: its due, less the time to its row.
        std::vector<toolkit::Clock::time_point> starts;
        services.onFrame = [&] {
            const int twipsDown = game->fallTop - 2000 + 1;
            starts.push_back(services.frameDues.back() -
                             nanoseconds(seconds(1)) * twipsDown / 3501);
        };
        const toolkit::Clock::time_point before = toolkit::Clock::now();
        game->Timer1_Timer();
        const toolkit::Clock::time_point after = toolkit::Clock::now();
        QCOMPARE(starts.size(), size_t(235));
        QVERIFY(starts.front() >= before);
        QVERIFY(starts.front() <= after);
        for (size_t i = 1; i < starts.size(); ++i)
            QVERIFY2(
                abs(starts[i] - starts.front()) < microseconds(1),
                qPrintable(
                    QStringLiteral("row %1 is due %2 us off its time")
                        .arg(i)
                        .arg(duration_cast<microseconds>(starts[i] - starts.front()).count())));
    }

    void theFallTakesAboutOneSecond() {
        services.pace = ScriptedServices::Pace::Real;
        game->balloonSize[1] = 10;
        // A row comes once the one before has had its time, never sooner.
        int early = 0;
        services.onFrame = [&] {
            const std::vector<toolkit::Clock::time_point>& dues = services.frameDues;
            early += dues.size() > 1 && toolkit::Clock::now() < dues[dues.size() - 2];
        };
        QElapsedTimer clock;
        clock.start();
        game->Timer1_Timer();
        QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() <= 1500,
                 qPrintable(QStringLiteral("the fall took %1 ms").arg(clock.elapsed())));
        QCOMPARE(services.messages.size(), size_t(1));
        QCOMPARE(early, 0);
    }

    // A row due already, the machine being slow, is shown all the same, and at once.
    void aLateRowIsShownAtOnce() {
        QCoreApplication::processEvents();
        game->Picture1.moveInTwips(2160, 3000);
        const QRect place = game->Picture1.geometry();
        const QImage pilot = game->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(!shownOnScreen(*game).isNull());
        QVERIFY(shownOnScreen(*game).copy(place) != pilot);
        toolkit::Services().paintAndWaitUntil(game.get(),
                                              toolkit::Clock::now() - std::chrono::seconds(1));
        QCOMPARE(shownOnScreen(*game).copy(place), pilot);
    }

    // However long a frame is to be shown, closing the window ends the wait.
    void closingEndsTheWaitForAFrame() {
        QElapsedTimer sinceClose;
        QTimer::singleShot(50, game.get(), [&] {
            sinceClose.start();
            game->windowHandle()->close();
        });
        toolkit::Services().paintAndWaitUntil(game.get(),
                                              toolkit::Clock::now() + std::chrono::seconds(5));
        QVERIFY(sinceClose.isValid());
        QVERIFY2(sinceClose.elapsed() < 2000, qPrintable(QString::number(sinceClose.elapsed())));
        QVERIFY(!game->isVisible());
    }

    // The pilot falls in his box of sky: the picture's transparent pixels show the sky, not the
    // sea and the pump behind him.
    void pilotFallsInHisBoxOfSky() {
        game->Command6_Click();
        game->balloonSize[3] = 10;
        QImage scene;
        QPoint place;
        services.onFrame = [&] {
            if (scene.isNull() && game->Picture1.y() >= 230) {
                scene = game->grab().toImage().convertToFormat(QImage::Format_RGB32);
                place = game->Picture1.pos();
            }
        };
        game->Timer1_Timer();
        QVERIFY(!scene.isNull());
        const QImage pilot =
            QImage(QStringLiteral(":/pilot.gif")).convertToFormat(QImage::Format_ARGB32);
        int transparent = 0;
        for (int y = 0; y < pilot.height(); ++y)
            for (int x = 0; x < pilot.width(); ++x) {
                const QRgb pixel = pilot.pixel(x, y);
                const QColor expected = qAlpha(pixel) == 0 ? kSky : QColor(pixel);
                transparent += qAlpha(pixel) == 0;
                QVERIFY2(scene.pixelColor(place + QPoint(x, y)) == expected,
                         qPrintable(QStringLiteral("picture pixel %1,%2").arg(x).arg(y)));
            }
        QVERIFY(transparent > 100);
    }

    // Clicks and keys in the middle of the fall do not reach the game, though the window is
    // painted and can be closed meanwhile. The fall goes by quickly, through the same wait.
    void inputDuringTheFallIsHeldBack() {
        services.pace = ScriptedServices::Pace::Quick;
        game->Command6_Click();
        game->balloonSize[1] = 10;
        game->Command3.setFocus();
        bool played = false;
        int fallTopWhenPlayed = 0;
        std::array<int, 6> balloonsBefore{}, balloonsAfter{};
        QWidget* focusAfter = nullptr;
        services.onFrame = [&] {
            if (played || game->fallTop < 3000)
                return;
            played = true;
            // Played while the game waits to show the row.
            QTimer::singleShot(0, game.get(), [&] {
                fallTopWhenPlayed = game->fallTop;
                balloonsBefore = game->balloonSize;
                QTest::keyClick(&game->Command3, Qt::Key_Space);
                QTest::keyClick(&game->Command3, Qt::Key_Tab);
                focusAfter = QApplication::focusWidget();
                QTest::mouseClick(&game->Command2, Qt::LeftButton);
                balloonsAfter = game->balloonSize;
            });
        };
        game->Timer1_Timer();
        QVERIFY2(fallTopWhenPlayed > 2000 && fallTopWhenPlayed < 5500,
                 qPrintable(QString::number(fallTopWhenPlayed)));
        QCOMPARE(balloonsAfter, balloonsBefore);
        QCOMPARE(focusAfter, &game->Command3);
    }

    // Neither half of a click gets through: a pump pressed before the fall and let go during it
    // gives no air, and pumps pressed during it are not held down.
    void halfAClickDuringTheFallIsHeldBack_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("mouse") << false;
        QTest::newRow("space key") << true;
    }
    void halfAClickDuringTheFallIsHeldBack() {
        QFETCH(bool, byKey);
        services.pace = ScriptedServices::Pace::Quick;
        game->Command6_Click();
        game->balloonSize[1] = 10;
        game->Command3.setFocus();
        if (byKey)
            QTest::keyPress(&game->Command3, Qt::Key_Space);
        else
            QTest::mousePress(&game->Command3, Qt::LeftButton);
        QVERIFY(game->Command3.isDown());
        bool played = false;
        int balloonBefore = 0, balloonAfter = 0;
        bool heldDown = true;
        services.onFrame = [&] {
            if (played || game->fallTop < 3000)
                return;
            played = true;
            // Played while the game waits to show the row.
            QTimer::singleShot(0, game.get(), [&] {
                balloonBefore = game->balloonSize[3];
                if (byKey)
                    QTest::keyRelease(&game->Command3, Qt::Key_Space);
                else
                    QTest::mouseRelease(&game->Command3, Qt::LeftButton);
                balloonAfter = game->balloonSize[3];
                QTest::mousePress(&game->Command2, Qt::LeftButton);
                heldDown = game->Command2.isDown();
                QTest::mouseDClick(&game->Command4, Qt::LeftButton);
                heldDown |= game->Command4.isDown();
            });
        };
        game->Timer1_Timer();
        QVERIFY(played);
        QVERIFY(balloonBefore > 0);
        QCOMPARE(balloonAfter, balloonBefore);
        QVERIFY(!heldDown);
    }

    void aClosedWindowIsNotWaitedFor() {
        services.pace = ScriptedServices::Pace::Real;
        game->close();
        game->balloonSize[1] = 10;
        QElapsedTimer clock;
        clock.start();
        game->Timer1_Timer();
        QVERIFY2(clock.elapsed() < 300, qPrintable(QString::number(clock.elapsed())));
    }

    void twoBurstsInOneTickPlayTheWholeEndTwice() {
        game->balloonSize[2] = 10;
        game->balloonSize[4] = 10;
        game->distance = 7.5;
        scriptHits(services, {5, 5, 5, 5, 5});
        int frames = 0;
        std::vector<int> burstBalloons;
        services.onFrame = [&] { ++frames; };
        services.onMessage = [&] { burstBalloons.push_back(game->balloonIndex); };
        game->Timer1_Timer();
        QCOMPARE(services.messages.size(), size_t(2));
        QCOMPARE(services.messages[0].prompt, QStringLiteral(" 7m"));
        QCOMPARE(services.messages[1].prompt, QStringLiteral(" 7m"));
        QCOMPARE(burstBalloons, (std::vector<int>{2, 4}));
        // Each fall shows the rows from 133 to 367.
        QCOMPARE(frames, 2 * 235);
        // Two texts: ink from beside balloon 2, at 1200 twips, to beyond the start of balloon
        // 4's, at 3000.
        const QRect ink = inkOf(game->canvas.image());
        QVERIFY(std::abs(ink.left() - 1200 / toolkit::kTwipsPerPixel) <= 2);
        QVERIFY(ink.right() > 3000 / toolkit::kTwipsPerPixel + 20);
    }
};

QTEST_MAIN(GameOverTest)
#include "tst_gameover.moc"
