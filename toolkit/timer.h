#pragma once

#include <QTimer>

#include <functional>

namespace toolkit {

// A repeating timer with an interval in milliseconds, where interval 0 means no events at all.
// Setting the interval restarts the countdown but never enables a stopped timer.
class Timer {
public:
    // Faster ticks could not be seen on a 60 Hz display: a shorter interval is kept as set
    // but fires at this period.
    static constexpr int kMinimumPeriodMs = 16;

    explicit Timer(std::function<void()> onTimer);

    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

private:
    void restart();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
};

} // namespace toolkit
