/*
 * Checks how the toolkit's timer ticks against real time. Each test hands a Timer a callback that
 * notes the milliseconds elapsed since the test began, sets an interval or the enabled flag, then
 * lets the event loop run and judges the noted times. The last test instead watches the
 * application's events to read the settings of the Qt timer that fires.
 */
#include "toolkit/timer.h"

#include <QElapsedTimer>
#include <QTest>

using toolkit::Timer;

class TimerTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so no ticks carry over and
    // times count from just before the Timer is made.
    void init() {
        ticks.clear();
        clock.start();
    }

    void intervalZeroSendsNoEvents() {
        Timer timer(record());
        QVERIFY(timer.enabled());
        QCOMPARE(timer.interval(), 0);
        QTest::qWait(100);
        QVERIFY(ticks.empty());
    }

    void firesEveryInterval() {
        Timer timer(record());
        timer.setInterval(40);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 4, 2000);
        QVERIFY(meanGap() >= 39);
    }

    void settingTheIntervalRestartsTheCountdown() {
        Timer timer(record());
        timer.setInterval(60);
        QTest::qWait(40);
        timer.setInterval(60);
        QTRY_VERIFY_WITH_TIMEOUT(!ticks.empty(), 500);
        // The second setInterval comes at least 40 ms in and counts 60 ms afresh, so the first
        // tick is due at 100 or later. A countdown left running would have ticked at about 60.
        QVERIFY2(ticks.front() >= 100, qPrintable(QString::number(ticks.front())));
    }

    void settingTheIntervalNeverEnablesAStoppedTimer() {
        Timer timer(record());
        timer.setInterval(20);
        timer.setEnabled(false);
        timer.setInterval(20);
        QTest::qWait(100);
        QVERIFY(ticks.empty());
        QVERIFY(!timer.enabled());
        QCOMPARE(timer.interval(), 20);
    }

    void disablingStopsTheEvents() {
        Timer timer(record());
        timer.setInterval(20);
        QTRY_VERIFY_WITH_TIMEOUT(!ticks.empty(), 500);
        timer.setEnabled(false);
        // Counted with no event loop run since the timer was disabled, so a tick delivered late
        // would raise the count and fail the test.
        const size_t seen = ticks.size();
        QTest::qWait(100);
        QCOMPARE(ticks.size(), seen);
    }

    void intervalZeroStopsTheEvents() {
        Timer timer(record());
        timer.setInterval(20);
        QTRY_VERIFY_WITH_TIMEOUT(!ticks.empty(), 500);
        timer.setInterval(0);
        timer.setEnabled(true);
        const size_t seen = ticks.size();
        QTest::qWait(100);
        QCOMPARE(ticks.size(), seen);
        QVERIFY(timer.enabled());
    }

    void enablingAStoppedTimerStartsItAgain() {
        Timer timer(record());
        timer.setInterval(20);
        timer.setEnabled(false);
        timer.setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(!ticks.empty(), 2000);
    }

    void shortIntervalsFireAtTheMinimumPeriod_data() {
        QTest::addColumn<int>("interval");
        QTest::newRow("1 ms") << 1;
        QTest::newRow("15 ms") << 15;
    }
    void shortIntervalsFireAtTheMinimumPeriod() {
        QFETCH(int, interval);
        Timer timer(record());
        timer.setInterval(interval);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 10, 2000);
        QCOMPARE(timer.interval(), interval);
        // The interval reads back as it was set, 1 or 15, while the ticks keep to the minimum
        // period.
        QVERIFY2(meanGap() >= Timer::kMinimumPeriodMs - 1, qPrintable(QString::number(meanGap())));
    }

    // What the Qt timer under the toolkit's is set to, read as it fires: a 60 Hz display shows
    // no faster ticks than one every 16 ms.
    void firesNoFasterThanEverySixteenMilliseconds_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("period");
        QTest::newRow("1 ms") << 1 << 16;
        QTest::newRow("15 ms") << 15 << 16;
        QTest::newRow("16 ms") << 16 << 16;
        QTest::newRow("17 ms") << 17 << 17;
        QTest::newRow("100 ms") << 100 << 100;
    }
    void firesNoFasterThanEverySixteenMilliseconds() {
        QFETCH(int, interval);
        QFETCH(int, period);
        // Declared before the Timer so that it outlives it: the callback reads through this
        // object.
        QtTimers timers;
        // Zero means not fired yet, which the wait below relies on.
        int firedAt = 0;
        Qt::TimerType type = Qt::CoarseTimer;
        Timer timer([&] {
            firedAt = timers.firing->interval();
            type = timers.firing->timerType();
        });
        timer.setInterval(interval);
        QTRY_VERIFY_WITH_TIMEOUT(firedAt != 0, 5000);
        QCOMPARE(firedAt, period);
        QCOMPARE(type, Qt::PreciseTimer);
        QCOMPARE(timer.interval(), interval);
    }

private:
    // Notes the Qt timer each timer event goes to, before it fires.
    class QtTimers : public QObject {
    public:
        // A filter on the application sees an event before its target does, so firing is already
        // set when the timer's callback runs.
        QtTimers() { qApp->installEventFilter(this); }
        ~QtTimers() override { qApp->removeEventFilter(this); }
        QTimer* firing = nullptr;

    protected:
        bool eventFilter(QObject* target, QEvent* event) override {
            if (event->type() == QEvent::Timer)
                if (auto* timer = qobject_cast<QTimer*>(target))
                    firing = timer;
            // False passes the event on; true would swallow it and no timer would fire.
            return false;
        }
    };

    std::function<void()> record() {
        return [this] { ticks.push_back(clock.elapsed()); };
    }

    // A late tick is followed by an early one that keeps the schedule, and the schedule itself
    // is never early: the n-th tick comes at least n periods after the start.
    double meanGap() const { return double(ticks.back()) / double(ticks.size()); }

    QElapsedTimer clock;
    // In order of arrival. meanGap() needs at least one entry, so tests wait for ticks first: 45,
    // 80, 121, 160 give 160 / 4 = 40.
    std::vector<qint64> ticks;
};

QTEST_MAIN(TimerTest)
#include "tst_timer.moc"
