#pragma once

#include "toolkit/services.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

// Chance and the message under the test's control; frames are shown without waiting.
class ScriptedServices : public toolkit::Services {
public:
    struct Message {
        QString prompt;
        QString title;
    };

    void seedRandomFromClock() override {}

    double random() override {
        if (draws.empty())
            return whenScriptRunsOut;
        const double draw = draws.front();
        draws.pop_front();
        return draw;
    }

    void showMessage(QWidget*, const QString& prompt, const QString& title) override {
        messages.push_back({prompt, title});
        if (onMessage)
            onMessage();
    }

    void showFrameUntil(QWidget*, toolkit::Clock::time_point) override {
        if (onFrame)
            onFrame();
    }

    // The draw for balloon k (1 to 5) by lot.
    static double hits(int k) { return (k - 1) / 5.0 + 0.1; }

    std::deque<double> draws;
    double whenScriptRunsOut = hits(3);
    std::vector<Message> messages;
    std::function<void()> onMessage;
    std::function<void()> onFrame;
};
