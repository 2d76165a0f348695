/*
 * Clicks the pumps, or calls their handlers directly, and compares balloonSize before and after:
 * each click adds 40 to one balloon, up to INT_MAX. The air counts at once, but the canvas keeps
 * its image, during the game and after it. Balloons and pumps are both numbered from 1, and
 * pumpButton turns a number into its button.
 */
#include "fixture.h"

#include <QTest>

#include <climits>

// What a pump does to its balloon; what the next tick makes of a pumped balloon is in the
// tick's own table.
class PumpTest : public GameTest {
    Q_OBJECT

private slots:
    void eachClickPutsAirIntoItsOwnBalloon_data() {
        QTest::addColumn<int>("pump");
        QTest::addColumn<int>("clicks");
        QTest::newRow("pump 1 once") << 1 << 1;
        QTest::newRow("pump 3 three times") << 3 << 3;
        QTest::newRow("pump 5 twice") << 5 << 2;
    }
    void eachClickPutsAirIntoItsOwnBalloon() {
        QFETCH(int, pump);
        QFETCH(int, clicks);
        QTest::mouseClick(&game->Command6, Qt::LeftButton);
        const QImage before = game->canvas.image();
        for (int n = 0; n < clicks; ++n)
            QTest::mouseClick(pumpButton(pump), Qt::LeftButton);
        // All five are checked, so air gone to a neighbour shows too: pump 3 clicked three times
        // gives 400 + 120 = 520 and leaves the rest at 400.
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(game->balloonSize[k], k == pump ? 400 + 40 * clicks : 400);
        QCOMPARE(game->canvas.image(), before);
    }

    // A click is a press and a release on the pump; let go elsewhere, it gives no air.
    void aPumpGivesAirWhenLetGoOnIt() {
        game->Command6_Click();
        QTest::mousePress(&game->Command2, Qt::LeftButton);
        QCOMPARE(game->balloonSize[2], 400);
        QTest::mouseRelease(&game->Command2, Qt::LeftButton);
        QCOMPARE(game->balloonSize[2], 440);
        QTest::mousePress(&game->Command2, Qt::LeftButton);
        // The release lands 20 pixels left of the button, and Qt counts no click.
        QTest::mouseRelease(&game->Command2, Qt::LeftButton, {}, QPoint(-20, 20));
        QCOMPARE(game->balloonSize[2], 440);
    }

    void pumpingWithoutEndStopsAtTheLimitOfTheCount() {
        // A full 40 fits once, to INT_MAX - 10; another would overflow the int.
        game->balloonSize[4] = INT_MAX - 50;
        game->Command4_Click();
        QCOMPARE(game->balloonSize[4], INT_MAX - 10);
        game->Command4_Click();
        QCOMPARE(game->balloonSize[4], INT_MAX);
        game->Command4_Click();
        QCOMPARE(game->balloonSize[4], INT_MAX);
    }

    void pumpsAfterTheGameChangeNothingOnScreen() {
        game->Command6_Click();
        // From 10, the 1 lost at its own step takes balloon 1 to 9, which bursts it and ends the
        // game.
        game->balloonSize[1] = 10;
        scriptHits(services, {2, 2, 2, 2, 2});
        game->Timer1_Timer();
        QVERIFY(!services.messages.empty());
        const QImage canvas = game->canvas.image();
        const int before = game->balloonSize[5];
        QTest::mouseClick(&game->Command5, Qt::LeftButton);
        QCOMPARE(game->balloonSize[5], before + 40);
        QCOMPARE(game->canvas.image(), canvas);
        QVERIFY(!game->Timer1.enabled());
    }

private:
    QPushButton* pumpButton(int k) {
        const std::array<QPushButton*, 5> pumps = {
            &game->Command1, &game->Command2, &game->Command3, &game->Command4, &game->Command5};
        // at() throws for a number outside 1 to 5 instead of reading past the array.
        return pumps.at(k - 1);
    }
};

QTEST_MAIN(PumpTest)
#include "tst_pumps.moc"
