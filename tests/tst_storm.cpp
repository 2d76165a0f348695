#include "fixture.h"
#include "toolkit/twips.h"

#include <QTest>

#include <memory>
#include <random>

// Whole games played by a random player who clicks everywhere, hammers the keyboard and lets the
// time run, checked after every single event for what must always hold. A failing run names its
// seed; STORM_SEED=<seed> plays that seed alone.

namespace {

constexpr int kEventsPerSeed = 5000;
constexpr int kEventsAfterGame = 200;
// Far beyond any game the random player can keep going: the balloons lose more than he pumps.
constexpr int kEventsForAnyGame = 50000;

QList<quint32> seeds() {
    const QByteArray chosen = qgetenv("STORM_SEED");
    if (!chosen.isEmpty())
        return {chosen.toUInt()};
    return {1, 2, 3, 4, 5};
}

// QTest warns about every click or key no widget takes up; the player's desktop just drops them.
QtMessageHandler passOn = nullptr;
void dropUnacceptedInputWarnings(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
    if (message.endsWith(QStringLiteral("not accepted by receiving widget")))
        return;
    passOn(type, context, message);
}

class Storm {
public:
    explicit Storm(quint32 seed) : random_(seed) {
        services_.onFrame = [this] { duringFall(); };
        services_.onMessage = [this] { whileMessageIsUp(); };
    }

    // From a new window, before START, to some time after the game is over.
    void playGame() {
        ++games;
        game_ = std::make_unique<pomaru>(services_);
        game_->show();
        if (!QTest::qWaitForWindowExposed(game_.get()))
            return broken(QStringLiteral("the window was never shown"));
        started_ = false;
        fallen_ = false;
        over_ = false;
        for (int n = 0; !over_ && violation.isEmpty(); ++n) {
            if (n == kEventsForAnyGame)
                return broken(QStringLiteral("the game never ended"));
            playerEvent();
        }
        for (int n = 0; n < kEventsAfterGame && violation.isEmpty(); ++n)
            playerEvent();
        game_.reset();
    }

    int events = 0;
    int games = 0;
    QString violation;

private:
    void playerEvent() {
        ++events;
        const int roll = pick(100);
        if (roll < 55)
            tick();
        else if (roll < 85)
            click();
        else
            key();
        checkAlways();
    }

    void tick() {
        if (!timerRuns())
            return;
        if (fallen_)
            return broken(QStringLiteral("a tick came after the game was over"));
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        for (int step = 1; step <= 5; ++step)
            services_.draws.push_back(draw(random_));
        game_->Timer1_Timer();
        checkBalloonsDrawn();
        if (fallen_ && !over_) {
            over_ = true;
            remember();
        }
    }

    // Somewhere inside a control, or anywhere on the canvas: the click goes to whatever lies on
    // top there, as on the screen. It is delivered to that widget directly rather than through
    // the window system, which would run the event loop and let the real timer tick on its own
    // time, and a seed would no longer replay the same game.
    void click() {
        QWidget* const controls[] = {&game_->Command1, &game_->Command2, &game_->Command3,
                                     &game_->Command4, &game_->Command5, &game_->Command6,
                                     &game_->Picture1, &game_->Picture2, &game_->Picture3,
                                     &game_->Label1,   &game_->canvas};
        const QRect area = controls[pick(std::size(controls))]->geometry() & game_->rect();
        if (area.isEmpty())
            return;
        const QPoint at(area.left() + pick(area.width()), area.top() + pick(area.height()));
        QWidget* target = game_->childAt(at);
        if (!target)
            target = game_.get();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(game_.get(), at));
    }

    void key() {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != game_.get())
            target = game_.get();
        switch (pick(6)) {
        case 0:
            return QTest::keyClick(target, Qt::Key_Space);
        case 1:
            return QTest::keyClick(target, Qt::Key_Return);
        case 2:
            return QTest::keyClick(target, Qt::Key_Tab);
        case 3:
            return QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
        case 4:
            return QTest::keyClick(target, Qt::Key_Escape);
        default:
            return QTest::keyClick(target, static_cast<char>('a' + pick(26)));
        }
    }

    void duringFall() {
        fallen_ = true;
        if (game_->Timer1.enabled())
            broken(QStringLiteral("the timer still runs during the fall"));
    }

    // The message holds the player's input away from the game until he dismisses it; meanwhile
    // only time passes.
    void whileMessageIsUp() {
        const ScriptedServices::Message& shown = services_.messages.back();
        if (shown.title != QStringLiteral("GAME OVER") ||
            shown.prompt != QStringLiteral(" ") + game_->Label1.text())
            broken(QStringLiteral("the message reads \"%1\" titled \"%2\" under a label of %3")
                       .arg(shown.prompt, shown.title, game_->Label1.text()));
        while (violation.isEmpty()) {
            ++events;
            if (pick(4) == 0)
                return;
            tick();
            checkAlways();
        }
    }

    void checkAlways() {
        if (!violation.isEmpty())
            return;
        if (!showsWholeMetres(game_->Label1.text(), game_->distance))
            return broken(QStringLiteral("the label reads %1 at a distance of %2")
                              .arg(game_->Label1.text())
                              .arg(game_->distance));
        if (game_->tickInterval < 1)
            return broken(QStringLiteral("the tick interval is %1").arg(game_->tickInterval));
        if (started_ && game_->Timer1.interval() < 1)
            return broken(
                QStringLiteral("the timer's interval is %1").arg(game_->Timer1.interval()));
        if (started_ && game_->Command6.isVisible())
            return broken(QStringLiteral("START came back"));
        started_ = started_ || !game_->Command6.isVisible();
        if (fallen_ && game_->Timer1.enabled())
            return broken(QStringLiteral("the timer was enabled again after the game"));
        if (over_)
            checkFrozen();
    }

    // Right after a tick every balloon has been drawn at its current size.
    void checkBalloonsDrawn() {
        for (int k = 1; k <= 5; ++k) {
            if (game_->balloonSize[k] > 399)
                return broken(
                    QStringLiteral("balloon %1 was drawn at %2").arg(k).arg(game_->balloonSize[k]));
            // Just above the top of a full balloon, where nothing else is ever drawn.
            const QImage& canvas = game_->canvas.image();
            const qreal ratio = canvas.devicePixelRatio();
            const QPoint above(int(800 * k * ratio / toolkit::kTwipsPerPixel), int(6 * ratio));
            if (canvas.pixelColor(above) != kSky)
                return broken(QStringLiteral("balloon %1 reaches above its full size").arg(k));
        }
    }

    void remember() {
        frozenCanvas_ = game_->canvas.image();
        frozenPictures_ = {game_->Picture1.pos(), game_->Picture2.pos(), game_->Picture3.pos()};
    }

    void checkFrozen() {
        if (game_->canvas.image() != frozenCanvas_)
            return broken(QStringLiteral("the canvas changed after the game"));
        const QList<QPoint> pictures = {game_->Picture1.pos(), game_->Picture2.pos(),
                                        game_->Picture3.pos()};
        if (pictures != frozenPictures_)
            return broken(QStringLiteral("a picture moved after the game"));
    }

    // "Nm", N the whole metres: N <= distance < N + 1.
    static bool showsWholeMetres(const QString& label, double distance) {
        if (!label.endsWith(QLatin1Char('m')))
            return false;
        bool isNumber = false;
        const qint64 metres = label.chopped(1).toLongLong(&isNumber);
        return isNumber && label == QStringLiteral("%1m").arg(metres) && metres <= distance &&
               distance < metres + 1;
    }

    bool timerRuns() const { return game_->Timer1.enabled() && game_->Timer1.interval() > 0; }

    int pick(int choices) { return std::uniform_int_distribution<int>(0, choices - 1)(random_); }

    void broken(const QString& what) {
        if (violation.isEmpty())
            violation = QStringLiteral("game %1, event %2: %3").arg(games).arg(events).arg(what);
    }

    std::mt19937 random_;
    ScriptedServices services_;
    std::unique_ptr<pomaru> game_;
    bool started_ = false;
    bool fallen_ = false;
    bool over_ = false;
    QImage frozenCanvas_;
    QList<QPoint> frozenPictures_;
};

} // namespace

class StormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { passOn = qInstallMessageHandler(dropUnacceptedInputWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(passOn); }

    void wholeGamesUnderRandomInput_data() {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : seeds())
            QTest::addRow("seed %u", seed) << seed;
    }
    void wholeGamesUnderRandomInput() {
        QFETCH(quint32, seed);
        Storm storm(seed);
        while (storm.events < kEventsPerSeed && storm.violation.isEmpty())
            storm.playGame();
        QVERIFY2(storm.violation.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, %2; repeat with STORM_SEED=%1")
                                .arg(seed)
                                .arg(storm.violation)));
        qInfo("seed %u: %d events over %d games", seed, storm.events, storm.games);
    }
};

QTEST_MAIN(StormTest)
#include "tst_storm.moc"
