#include "fixture.h"
#include "toolkit/application.h"

#include <QAccessible>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <climits>

// What a screen reader is told of the game and of each control of its window.
class AccessibilityTest : public GameTest {
    Q_OBJECT

private slots:
    void initTestCase() { toolkit::setAccessibleApplicationName(QStringLiteral("ピロナ2")); }

    // Its name only: what else a screen reader asks of it is Qt's.
    void theApplicationIsNamedAsTheGame() {
        QCOMPARE(accessibleName(qApp), QStringLiteral("ピロナ2"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(qApp);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Description),
                 QCoreApplication::applicationFilePath());
    }

    void eachControlIsNamed_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("the pilot") << QStringLiteral("Picture1") << QStringLiteral("パイロット");
        QTest::newRow("the cloud") << QStringLiteral("Picture2") << QStringLiteral("雲");
        QTest::newRow("the island") << QStringLiteral("Picture3") << QStringLiteral("島");
        QTest::newRow("pump 1") << QStringLiteral("Command1") << QStringLiteral("空気入れ１");
        QTest::newRow("pump 2") << QStringLiteral("Command2") << QStringLiteral("空気入れ２");
        QTest::newRow("pump 3") << QStringLiteral("Command3") << QStringLiteral("空気入れ３");
        QTest::newRow("pump 4") << QStringLiteral("Command4") << QStringLiteral("空気入れ４");
        QTest::newRow("pump 5") << QStringLiteral("Command5") << QStringLiteral("空気入れ５");
        QTest::newRow("START") << QStringLiteral("Command6") << QStringLiteral("START");
        QTest::newRow("the distance") << QStringLiteral("Label1") << QStringLiteral("0m");
    }
    void eachControlIsNamed() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget* widget = game->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(accessibleName(widget), name);
    }

    // A screen reader says the name of what takes the focus: none may go without.
    void everythingThatTakesTheFocusIsNamed() {
        for (QWidget* widget : game->findChildren<QWidget*>()) {
            if (widget->focusPolicy() & Qt::TabFocus)
                QVERIFY2(!accessibleName(widget).isEmpty(), qPrintable(widget->objectName()));
        }
    }

    void startPressedByAReaderStartsTheGame() {
        QVERIFY(actionsOf(&game->Command6).contains(QAccessibleActionInterface::pressAction()));
        press(&game->Command6);
        QCOMPARE(game->Timer1.interval(), 100);
        QVERIFY(game->Command6.isHidden());
    }

    // Pressed again, as a reader still can once it is hidden, START would set the timer back to
    // its first interval and slow the game down.
    void theHiddenStartTakesNoPress() {
        game->Command6_Click();
        for (int tick = 0; tick < 3; ++tick)
            game->Timer1_Timer();
        // The real timer would tick on during the wait below.
        game->Timer1.setEnabled(false);
        QCOMPARE(game->Timer1.interval(), 98);
        int clicks = 0;
        connect(&game->Command6, &QPushButton::clicked, [&] { ++clicks; });
        press(&game->Command6);
        // Qt's own Press clicks a tenth of a second later.
        QTest::qWait(250);
        QCOMPARE(clicks, 0);
        QCOMPARE(game->Timer1.interval(), 98);
        QCOMPARE(game->tickInterval, 97);
    }

    void aPumpPressedByAReaderPumpsAtOnce() {
        game->Command6_Click();
        press(&game->Command2);
        QCOMPARE(game->balloonSize[2], 440);
        QCOMPARE(game->balloonSize[1], 400);
    }

    // Held as the player's clicks are: they would change the air in the balloons.
    void pumpPressesAreHeldDuringTheFallAndTheMessage_data() {
        QTest::addColumn<bool>("duringTheFall");
        QTest::newRow("the fall") << true;
        QTest::newRow("the message") << false;
    }
    void pumpPressesAreHeldDuringTheFallAndTheMessage() {
        QFETCH(bool, duringTheFall);
        game->Command6_Click();
        game->balloonSize[1] = 10;
        scriptHits(services, {2, 2, 2, 2, 2});
        bool pressed = false;
        // From inside the wait for the frame or for the dismissal, where the game holds input.
        const auto pressEveryPump = [&] {
            QTimer::singleShot(0, game.get(), [&] {
                if (pressed)
                    return;
                pressed = true;
                for (QPushButton* pump : pumps())
                    press(pump);
                if (auto* box = game->findChild<QMessageBox*>())
                    box->accept();
            });
        };
        if (duringTheFall) {
            services.pace = ScriptedServices::Pace::Quick;
            services.onFrame = pressEveryPump;
        } else {
            services.realMessage = true;
            services.onMessage = pressEveryPump;
        }
        game->Timer1_Timer();
        QVERIFY(pressed);
        // Qt's own Press clicks a tenth of a second later.
        QTest::qWait(250);
        // What the tick left in them, balloon 2 struck at every step: none pumped.
        QCOMPARE(game->balloonSize, (std::array<int, 6>{0, 9, 389, 399, 399, 399}));
        // Once the game is over they pump again, as clicks do.
        press(&game->Command4);
        QCOMPARE(game->balloonSize[4], 439);
    }

    // Each pump's description, which a reader reads out after its name, tells the air in its
    // balloon as a share of a full one.
    void eachPumpTellsItsBalloonsAir_data() {
        QTest::addColumn<int>("air");
        QTest::addColumn<QString>("description");
        QTest::newRow("full") << 400 << QStringLiteral("風船の空気は満タンの100%");
        QTest::newRow("just below full") << 399 << QStringLiteral("風船の空気は満タンの99%");
        QTest::newRow("half") << 200 << QStringLiteral("風船の空気は満タンの50%");
        QTest::newRow("about to burst") << 10 << QStringLiteral("風船の空気は満タンの2%");
        QTest::newRow("burst") << 3 << QStringLiteral("風船の空気は満タンの0%");
        QTest::newRow("below nothing") << -1 << QStringLiteral("風船の空気は満タンの0%");
        QTest::newRow("pumped past full") << 440 << QStringLiteral("風船の空気は満タンの110%");
        QTest::newRow("pumped without end")
            << INT_MAX << QStringLiteral("風船の空気は満タンの536870911%");
    }
    void eachPumpTellsItsBalloonsAir() {
        QFETCH(int, air);
        QFETCH(QString, description);
        for (int k = 1; k <= 5; ++k) {
            game->balloonSize.fill(300);
            game->balloonSize[k] = air;
            for (int other = 1; other <= 5; ++other)
                QCOMPARE(descriptionOf(pumps()[other - 1]),
                         other == k ? description : QStringLiteral("風船の空気は満タンの75%"));
        }
    }

    // Told by nothing, the description is what the balloon holds whenever a reader asks.
    void theDescriptionFollowsTheBalloonThroughTheGame() {
        QCOMPARE(descriptionOf(&game->Command3), QStringLiteral("風船の空気は満タンの100%"));
        game->Command6_Click();
        scriptHits(services, {3, 3, 3, 3, 3});
        game->Timer1_Timer();
        QCOMPARE(game->balloonSize[3], 389);
        QCOMPARE(descriptionOf(&game->Command3), QStringLiteral("風船の空気は満タンの97%"));
        QTest::mouseClick(&game->Command3, Qt::LeftButton);
        QCOMPARE(descriptionOf(&game->Command3), QStringLiteral("風船の空気は満タンの107%"));
    }

    void startHasNoDescription() { QCOMPARE(descriptionOf(&game->Command6), QString()); }

private:
    static QString accessibleName(QObject* object) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }
    static QString descriptionOf(QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
    }
    static QStringList actionsOf(QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->actionInterface()->actionNames();
    }
    // As a screen reader's Press action does.
    static void press(QObject* button) {
        QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    }
    std::array<QPushButton*, 5> pumps() const {
        return {&game->Command1, &game->Command2, &game->Command3, &game->Command4,
                &game->Command5};
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
