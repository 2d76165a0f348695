#include "toolkit/timer.h"

#include <QElapsedTimer>
#include <QTest>

using toolkit::Timer;

class TimerTest : public QObject {
    Q_OBJECT

private slots:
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
        QTest::qWait(230);
        QVERIFY2(ticks.size() >= 4 && ticks.size() <= 6, qPrintable(QString::number(ticks.size())));
        QVERIFY(ticks.front() >= 40);
    }

    void settingTheIntervalRestartsTheCountdown() {
        Timer timer(record());
        timer.setInterval(60);
        QTest::qWait(40);
        timer.setInterval(60);
        QTRY_VERIFY_WITH_TIMEOUT(!ticks.empty(), 500);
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
        const size_t seen = ticks.size();
        QTest::qWait(100);
        QCOMPARE(ticks.size(), seen);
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
        QTest::qWait(330);
        QCOMPARE(timer.interval(), interval);
        // 330 ms at 16 ms a tick is about 20 ticks; at 1 ms it would be hundreds.
        QVERIFY2(ticks.size() >= 12 && ticks.size() <= 21,
                 qPrintable(QString::number(ticks.size())));
    }

private:
    std::function<void()> record() {
        return [this] { ticks.push_back(clock.elapsed()); };
    }

    QElapsedTimer clock;
    std::vector<qint64> ticks;
};

QTEST_MAIN(TimerTest)
#include "tst_timer.moc"
