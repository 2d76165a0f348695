#include "pacing.h"

#include "inputguard.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace toolkit {

// Waits in an event loop rather than asleep: the window repaints, and a close from the window
// manager, which the system counts among the player's input, is taken at once.
void paintAndWaitUntil(QWidget* window, Clock::time_point due) {
    QEventLoop untilDue;
    const InputGuard guard(window, [&untilDue] { untilDue.quit(); });
    // Shown even when the frame is already late.
    QCoreApplication::processEvents();
    if (!window->isVisible())
        return;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
    if (wait <= std::chrono::milliseconds(0))
        return;
    QTimer::singleShot(wait, Qt::PreciseTimer, &untilDue, &QEventLoop::quit);
    untilDue.exec();
}

} // namespace toolkit
