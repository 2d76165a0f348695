/*
 * Forwards messages and waits to the toolkit's free functions, and draws chance from one generator
 * of its own.
 */
#include "services.h"

#include "messagebox.h"

namespace toolkit {

void Services::seedRandomFromClock() {
    generator_.seed(
        static_cast<quint32>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double Services::random() {
    return generator_.generateDouble();
}

void Services::showMessage(QWidget* owner, const QString& prompt, const QString& title) {
    // Unqualified, the name would find this method again and recurse without end.
    toolkit::showMessage(owner, prompt, title);
}

void Services::paintAndWaitUntil(QWidget* window, Clock::time_point due) {
    toolkit::paintAndWaitUntil(window, due);
}

} // namespace toolkit
