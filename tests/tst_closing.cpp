#include "fixture.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <memory>

// Closing the window in the middle of the game over, with the real fall and the real message
// box: the game must let go at once instead of finishing a fall nobody sees or waiting for a
// dismissal that cannot come.

namespace {

enum class Moment { FallStart, HalfwayDown, FirstMessage, SecondMessage };

constexpr qint64 kPromptlyMs = 100;
// Halfway down the fall, from 2000 to 5500 twips: reached by the pilot, not by the clock, which a
// loaded machine can keep in the tick before the fall for longer than the fall itself.
constexpr int kHalfwayDownTop = 3750;
constexpr int kWatchdogMs = 3000;

// Counts the "GAME OVER" boxes that appear, dismisses them as a player would, and closes the
// game window, as its window manager would, when the chosen one is up.
class Player : public QObject {
public:
    Player(pomaru& game, int closeAtBox) : game_(game), closeAtBox_(closeAtBox) {
        qApp->installEventFilter(this);
    }
    ~Player() override { qApp->removeEventFilter(this); }

    void closeGame() {
        closedAtFallTop = game_.fallTop;
        sinceClose.start();
        game_.windowHandle()->close();
    }

    int boxesShown = 0;
    int boxesShownAfterClose = 0;
    int closedAtFallTop = 0;
    bool boxOutlivedTheGame = false;
    QElapsedTimer sinceClose;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(target);
        if (box && event->type() == QEvent::Show && box->windowTitle() == "GAME OVER")
            onBoxShown(box);
        return false;
    }

private:
    void onBoxShown(QMessageBox* box) {
        ++boxesShown;
        if (sinceClose.isValid())
            ++boxesShownAfterClose;
        if (boxesShown != closeAtBox_) {
            QTimer::singleShot(0, box, [box] { box->accept(); });
            return;
        }
        QTimer::singleShot(0, this, [this] { closeGame(); });
        QTimer::singleShot(kWatchdogMs, box, [this, box] {
            boxOutlivedTheGame = true;
            box->reject();
        });
    }

    pomaru& game_;
    int closeAtBox_;
};

} // namespace

Q_DECLARE_METATYPE(Moment)

class ClosingTest : public GameTest {
    Q_OBJECT

private slots:
    void closingCutsTheGameOverShort_data() {
        QTest::addColumn<int>("bursting");
        QTest::addColumn<Moment>("moment");
        QTest::addColumn<int>("boxesShown");
        QTest::newRow("as the fall starts") << 1 << Moment::FallStart << 0;
        QTest::newRow("halfway down the fall") << 1 << Moment::HalfwayDown << 0;
        QTest::newRow("during the first of two falls") << 2 << Moment::FallStart << 0;
        QTest::newRow("halfway down the first of two falls") << 2 << Moment::HalfwayDown << 0;
        QTest::newRow("while the message is up") << 1 << Moment::FirstMessage << 1;
        QTest::newRow("while the first of two messages is up") << 2 << Moment::FirstMessage << 1;
        QTest::newRow("while the second message is up") << 2 << Moment::SecondMessage << 2;
    }
    void closingCutsTheGameOverShort() {
        QFETCH(int, bursting);
        QFETCH(Moment, moment);
        QFETCH(int, boxesShown);
        game->Command6_Click();
        game->balloonSize[2] = 10;
        if (bursting == 2)
            game->balloonSize[4] = 10;
        scriptHits(services, {1, 1, 1, 1, 1});
        const bool inTheFall = moment == Moment::FallStart || moment == Moment::HalfwayDown;
        services.realMessage = true;
        services.pace = inTheFall ? ScriptedServices::Pace::Real : ScriptedServices::Pace::NoWait;

        const int closeAtBox = moment == Moment::SecondMessage ? 2 : 1;
        Player player(*game, inTheFall ? 0 : closeAtBox);
        if (moment == Moment::FallStart)
            QTimer::singleShot(0, &player, [&player] { player.closeGame(); });
        if (moment == Moment::HalfwayDown)
            // The close comes while the game waits to show the next row.
            services.onFrame = [&, closing = false]() mutable {
                if (game->fallTop < kHalfwayDownTop || closing)
                    return;
                closing = true;
                QTimer::singleShot(0, &player, [&player] { player.closeGame(); });
            };
        game->Timer1_Timer();

        QVERIFY(player.sinceClose.isValid());
        QVERIFY2(player.sinceClose.elapsed() < kPromptlyMs,
                 qPrintable(QStringLiteral("the tick went on for %1 ms after the close")
                                .arg(player.sinceClose.elapsed())));
        QVERIFY(!player.boxOutlivedTheGame);
        QCOMPARE(player.boxesShown, boxesShown);
        QCOMPARE(player.boxesShownAfterClose, 0);
        if (moment == Moment::FallStart)
            QCOMPARE(player.closedAtFallTop, 2000);
        if (moment == Moment::HalfwayDown)
            QVERIFY2(player.closedAtFallTop > 2500 && player.closedAtFallTop < 5000,
                     qPrintable(QString::number(player.closedAtFallTop)));
        QVERIFY(!game->isVisible());
        QVERIFY(!game->Timer1.enabled());
        QCOMPARE(services.messages.size(), size_t(bursting));
    }
};

QTEST_MAIN(ClosingTest)
#include "tst_closing.moc"
