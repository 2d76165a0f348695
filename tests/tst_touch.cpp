#include "fixture.h"

#include <QMessageBox>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>

namespace {

// Where a finger is put: a pump (1 to 5), or the sky ('s').
QPoint placeOf(QChar place) {
    if (place == u's')
        return {layout::kBalloonCentres[0].x, layout::kBalloonCentres[0].y + 40};
    return middleOf(layout::kPumps[place.digitValue() - 1]);
}

// Fingers on a touch screen over a window, played in steps of one touch frame each, as a touch
// screen's driver sends them: every finger down is in every frame, those that did not move as
// standing still. A step is "A1" (finger A lands on pump 1, or on the sky for "As"), "A>2" (it
// slides onto pump 2) or "A-" (it lifts where it is).
class Fingers {
public:
    Fingers(QWidget& window, QPointingDevice* screen)
        : window_(window), frames_(QTest::touchEvent(&window, screen, false)) {}

    void play(const QString& step) {
        const int finger = step[0].unicode();
        for (const auto& [other, at] : down_)
            if (other != finger)
                frames_.stationary(other);
        if (step[1] == u'-') {
            frames_.release(finger, down_.at(finger), &window_);
            down_.erase(finger);
        } else if (step[1] == u'>') {
            down_[finger] = placeOf(step[2]);
            frames_.move(finger, down_[finger], &window_);
        } else {
            down_[finger] = placeOf(step[1]);
            frames_.press(finger, down_[finger], &window_);
        }
        frames_.commit();
    }

private:
    QWidget& window_;
    QTest::QTouchEventWidgetSequence frames_;
    std::map<int, QPoint> down_; // where each finger down is
};

} // namespace

// The pumps and START under the fingers of a touch screen: each finger is a pointer of its own.
class TouchTest : public GameTest {
    Q_OBJECT

private slots:
    void init() {
        GameTest::init();
        screen.reset(QTest::createTouchDevice());
        fingers = std::make_unique<Fingers>(*game, screen.get());
    }
    void cleanup() {
        fingers.reset();
        screen.reset();
        GameTest::cleanup();
    }

    // The air each pump gives in the end, in pumps' worth; and after each step the pumps shown
    // pressed, "." for none.
    void everyFingerPumpsAsAPointerOfItsOwn_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("pumps");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("a: one tap") << "A1 A-"
                                    << "1 0 0 0 0"
                                    << "1 .";
        QTest::newRow("b: two fingers, lifted in the order they landed") << "A1 B2 A- B-"
                                                                         << "1 1 0 0 0"
                                                                         << "1 12 2 .";
        QTest::newRow("b': two fingers, the second lifted first") << "A1 B2 B- A-"
                                                                  << "1 1 0 0 0"
                                                                  << "1 12 1 .";
        QTest::newRow("c: one held, the other taps twice") << "A1 B2 B- B2 B- A-"
                                                           << "1 2 0 0 0"
                                                           << "1 12 1 12 1 .";
        QTest::newRow("d: three quick taps") << "A3 A- A3 A- A3 A-"
                                             << "0 0 3 0 0"
                                             << "3 . 3 . 3 .";
        QTest::newRow("e: slid off onto another pump") << "A1 A>2 A-"
                                                       << "0 0 0 0 0"
                                                       << "1 . .";
        QTest::newRow("f: three fingers, lifted in turn") << "A1 B2 C3 A- B- C-"
                                                          << "1 1 1 0 0"
                                                          << "1 12 123 23 3 .";
        QTest::newRow("g: one held, the other slid off") << "A1 B2 B>3 B- A-"
                                                         << "1 0 0 0 0"
                                                         << "1 12 1 1 .";
        QTest::newRow("slid off and back on") << "A4 A>5 A>4 A-"
                                              << "0 0 0 1 0"
                                              << "4 . 4 .";
        QTest::newRow("two fingers on one pump") << "A5 B5 A- B-"
                                                 << "0 0 0 0 2"
                                                 << "5 5 5 .";
        QTest::newRow("one resting on the sky") << "As B2 B- A-"
                                                << "0 1 0 0 0"
                                                << ". 2 . .";
    }
    void everyFingerPumpsAsAPointerOfItsOwn() {
        QFETCH(QString, steps);
        QFETCH(QString, pumps);
        QFETCH(QString, pressed);
        game->Command6_Click();
        const QStringList stepList = steps.split(u' ');
        const QStringList pressedAfter = pressed.split(u' ');
        QCOMPARE(pressedAfter.size(), stepList.size());
        for (qsizetype n = 0; n < stepList.size(); ++n) {
            fingers->play(stepList[n]);
            QCOMPARE(pumpsDown(), pressedAfter[n]);
        }
        QCOMPARE(pumpsGiven(), pumps);
        // Every pump let up is shown so: what is on the screen is what painting it afresh shows.
        QCoreApplication::processEvents();
        const QImage shown = shownOnScreen(*game);
        const QImage afresh = game->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const layout::Box& pump : layout::kPumps)
            QCOMPARE(shown.copy(rectOf(pump)), afresh.copy(rectOf(pump)));
    }

    // START takes a tap, and the finger lifting from it pumps nothing it uncovered.
    void aTapOnStartStartsTheGame() {
        fingers->play(QStringLiteral("A2"));
        QVERIFY(game->Command6.isDown());
        fingers->play(QStringLiteral("A-"));
        QVERIFY(!game->Command6.isVisible());
        QCOMPARE(game->Timer1.interval(), 100);
        QCOMPARE(pumpsGiven(), QStringLiteral("0 0 0 0 0"));
    }

    // A cancelled touch, as a compositor cancels the fingers it takes for its own gesture, clicks
    // nothing and lets every pump up.
    void aCancelledTouchClicksNothing() {
        game->Command6_Click();
        fingers->play(QStringLiteral("A1"));
        fingers->play(QStringLiteral("B2"));
        QCOMPARE(pumpsDown(), QStringLiteral("12"));
        for (QPushButton* pump : pumpButtons()) {
            QTouchEvent cancel(QEvent::TouchCancel, screen.get());
            QCoreApplication::sendEvent(pump, &cancel);
        }
        QCOMPARE(pumpsDown(), QStringLiteral("."));
        fingers->play(QStringLiteral("A-"));
        fingers->play(QStringLiteral("B-"));
        QCOMPARE(pumpsGiven(), QStringLiteral("0 0 0 0 0"));
    }

    // Taps in the middle of the fall give no air, and a finger that landed before it and lifts
    // during it clicks nothing and lets its pump up. The fall goes by quickly, through the same
    // wait.
    void tapsDuringTheFallAreHeldBack() {
        services.pace = ScriptedServices::Pace::Quick;
        game->Command6_Click();
        game->balloonSize[1] = 10;
        fingers->play(QStringLiteral("A4"));
        QCOMPARE(pumpsDown(), QStringLiteral("4"));
        bool played = false;
        std::array<int, 6> balloonsBefore{}, balloonsAfter{};
        QString downDuringTheTap;
        services.onFrame = [&] {
            if (played || game->fallTop < 3000)
                return;
            played = true;
            // Played while the game waits to show the row.
            QTimer::singleShot(0, game.get(), [&] {
                balloonsBefore = game->balloonSize;
                fingers->play(QStringLiteral("A-"));
                fingers->play(QStringLiteral("B2"));
                downDuringTheTap = pumpsDown();
                fingers->play(QStringLiteral("B-"));
                balloonsAfter = game->balloonSize;
            });
        };
        game->Timer1_Timer();
        QVERIFY(played);
        QVERIFY(balloonsBefore[4] > 0);
        QCOMPARE(balloonsAfter, balloonsBefore);
        QCOMPARE(downDuringTheTap, QStringLiteral("."));
        QCOMPARE(pumpsDown(), QStringLiteral("."));
    }

    // While GAME OVER is up a tap on a pump gives no air; the box's OK takes a tap, and then the
    // pumps take taps again, as they take clicks.
    void theMessageHoldsBackTapsButItsOkTakesOne() {
        services.realMessage = true;
        game->Command6_Click();
        game->balloonSize[1] = 10;
        bool tapped = false, dismissed = false;
        std::array<int, 6> balloonsBefore{}, balloonsAfter{};
        services.onMessage = [&] {
            QTimer::singleShot(0, game.get(), [&] {
                auto* box = game->findChild<QMessageBox*>();
                if (!box)
                    return;
                tapped = true;
                balloonsBefore = game->balloonSize;
                fingers->play(QStringLiteral("A2"));
                fingers->play(QStringLiteral("A-"));
                balloonsAfter = game->balloonSize;
                QAbstractButton* ok = box->button(QMessageBox::Ok);
                QTest::touchEvent(box, screen.get()).press(0, ok->rect().center(), ok);
                QTest::touchEvent(box, screen.get()).release(0, ok->rect().center(), ok);
                dismissed = !box->isVisible();
                if (!dismissed)
                    box->reject();
            });
        };
        game->Timer1_Timer();
        QVERIFY(tapped);
        QCOMPARE(balloonsAfter, balloonsBefore);
        QVERIFY(dismissed);
        const int before = game->balloonSize[2];
        fingers->play(QStringLiteral("A2"));
        fingers->play(QStringLiteral("A-"));
        QCOMPARE(game->balloonSize[2], before + 40);
    }

private:
    std::array<QPushButton*, 5> pumpButtons() {
        return {&game->Command1, &game->Command2, &game->Command3, &game->Command4,
                &game->Command5};
    }

    // The pumps shown pressed, by number, as "13"; "." for none.
    QString pumpsDown() {
        QString down;
        for (int k = 1; k <= 5; ++k)
            if (pumpButtons()[k - 1]->isDown())
                down += QString::number(k);
        return down.isEmpty() ? QStringLiteral(".") : down;
    }

    // The air each pump has given since START, in pumps' worth, as "1 0 2 0 0".
    QString pumpsGiven() {
        QStringList given;
        for (int k = 1; k <= 5; ++k)
            given << QString::number((game->balloonSize[k] - 400) / 40.0);
        return given.join(u' ');
    }

    std::unique_ptr<QPointingDevice> screen;
    std::unique_ptr<Fingers> fingers;
};

QTEST_MAIN(TouchTest)
#include "tst_touch.moc"
