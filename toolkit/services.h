#pragma once

#include "pacing.h"

#include <QRandomGenerator>
#include <QString>

class QWidget;

namespace toolkit {

// What the game takes from outside its window: chance, the modal message and the pacing of an
// animation. Tests replace it to script the draws and the message; this is the real behaviour.
class Services {
public:
    virtual ~Services() = default;

    virtual void seedRandomFromClock();
    // Uniform in [0, 1).
    virtual double random();
    // Modal, with one OK button; returns when dismissed. Nothing is shown for a closed window.
    virtual void showMessage(QWidget* owner, const QString& prompt, const QString& title);
    // Paints the window's pending changes at once, then waits until `due`, holding the player's
    // input away from the window meanwhile. A closed window is not waited for, and closing it
    // ends the wait.
    virtual void paintAndWaitUntil(QWidget* window, Clock::time_point due);

private:
    QRandomGenerator generator_;
};

} // namespace toolkit
