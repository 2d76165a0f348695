/*
 * Runs a callback from a QTimer that both setters start or stop through restart().
 */
#include "timer.h"

#include <algorithm>

namespace toolkit {

Timer::Timer(std::function<void()> onTimer) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(onTimer));
}

void Timer::setInterval(int milliseconds) {
    interval_ = milliseconds;
    restart();
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

void Timer::restart() {
    // An interval of 5 ticks every 16 ms; 0 or less stops the ticks and leaves enabled_ as set.
    if (enabled_ && interval_ > 0)
        timer_.start(std::max(interval_, kMinimumPeriodMs));
    else
        timer_.stop();
}

} // namespace toolkit
