#pragma once

#include "toolkit/services.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

// Chance and the message under the test's control; frames are shown without waiting. A test can
// ask for the real message box or the real wait for each frame of the fall instead.
class ScriptedServices : public toolkit::Services {
public:
    struct Message {
        QString prompt;
        QString title;
    };

    // How each frame of the fall is shown: at once; in the real wait, in its own time as the
    // player sees it; or in the real wait, the fall's times shortened kQuickening times over.
    enum class Pace { NoWait, Real, Quick };
    static constexpr int kQuickening = 40;

    void seedRandomFromClock() override {}

    double random() override {
        if (draws.empty())
            return whenScriptRunsOut;
        const double draw = draws.front();
        draws.pop_front();
        return draw;
    }

    void showMessage(QWidget* owner, const QString& prompt, const QString& title) override {
        messages.push_back({prompt, title});
        if (onMessage)
            onMessage();
        if (realMessage)
            toolkit::Services::showMessage(owner, prompt, title);
    }

    void paintAndWaitUntil(QWidget* window, toolkit::Clock::time_point due) override {
        frameDues.push_back(due);
        if (onFrame)
            onFrame();
        if (pace == Pace::Real)
            toolkit::Services::paintAndWaitUntil(window, due);
        if (pace == Pace::Quick)
            toolkit::Services::paintAndWaitUntil(window, quickened(due));
    }

    // The draw for balloon k (1 to 5) by lot.
    static double drawStriking(int k) { return (k - 1) / 5.0 + 0.1; }

    std::deque<double> draws;
    double whenScriptRunsOut = drawStriking(3);
    std::vector<Message> messages;
    std::function<void()> onMessage;
    std::function<void()> onFrame;
    // Until when each frame is to be shown, in order; in onFrame, the frame's own is the last.
    std::vector<toolkit::Clock::time_point> frameDues;
    // As the player gets it, the message box on the screen.
    bool realMessage = false;
    Pace pace = Pace::NoWait;

private:
    // The first frame is due when it is shown; every later frame is due kQuickening times
    // sooner after it than in the game's own time.
    toolkit::Clock::time_point quickened(toolkit::Clock::time_point due) {
        if (frameDues.size() == 1)
            firstShown_ = toolkit::Clock::now();
        return firstShown_ + (due - frameDues.front()) / kQuickening;
    }

    toolkit::Clock::time_point firstShown_;
};
