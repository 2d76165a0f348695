// The real game on its real timer: when each tick comes, against the interval that the tick
// before it set (101 - n ms after tick n, never less than the timer's 16 ms floor). Prints one
// tab-separated row for the early game and one for the late game: what, the floor (none here),
// game, floor, ratio, budget, whether it is met.
#include "game/pomaru.h"

#include <QApplication>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTicks = 200;
constexpr double kBudgetMs = 1.0;

// Notes when each tick comes, at its first draw by lot, and refills the balloons there so that
// the game never ends. Every draw hits the middle balloon.
class TickClock : public toolkit::Services {
public:
    void seedRandomFromClock() override {}

    double random() override {
        if (draws_++ % 5 == 0) {
            ticks.push_back(Clock::now());
            window->balloonSize.fill(400);
            if (ticks.size() == kTicks)
                QCoreApplication::quit();
        }
        return 0.5;
    }

    pomaru* window = nullptr;
    std::vector<Clock::time_point> ticks;

private:
    int draws_ = 0;
};

// The interval that tick n (1 and up) waits for: START sets 100 ms, tick n sets 101 - n.
int setIntervalBefore(int tick) {
    return std::max(tick == 1 ? 100 : 101 - (tick - 1), toolkit::Timer::kMinimumPeriodMs);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void printRow(const char* what, const std::vector<double>& deviations) {
    const double deviation = median(deviations);
    std::printf("%s\t-\t%.2f\t-\t-\t<= %.0f ms\t%s\n", what, deviation, kBudgetMs,
                deviation <= kBudgetMs ? "yes" : "NO");
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TickClock clock;
    pomaru window(clock);
    clock.window = &window;
    window.show();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents();

    std::vector<Clock::time_point> times{Clock::now()};
    window.Command6_Click();
    app.exec();
    times.insert(times.end(), clock.ticks.begin(), clock.ticks.begin() + kTicks);

    std::vector<double> early;
    std::vector<double> late;
    for (int tick = 1; tick <= kTicks; ++tick) {
        const double real =
            std::chrono::duration<double, std::milli>(times[tick] - times[tick - 1]).count();
        const int set = setIntervalBefore(tick);
        (set > toolkit::Timer::kMinimumPeriodMs ? early : late).push_back(std::abs(real - set));
    }
    printRow("timer, early game: |real - (101-n)|, ms", early);
    printRow("timer, late game: |real - 16|, ms", late);
    return 0;
}
