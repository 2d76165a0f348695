#include "services.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

#include <thread>

namespace toolkit {

void Services::seedRandomFromClock() {
    generator_.seed(
        static_cast<quint32>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double Services::random() {
    return generator_.generateDouble();
}

void Services::showMessage(QWidget* owner, const QString& prompt, const QString& title) {
    if (!owner->isVisible())
        return;
    QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::Ok, owner);
    box.exec();
}

void Services::showFrameUntil(QWidget* window, Clock::time_point due) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (window->isVisible())
        std::this_thread::sleep_until(due);
}

} // namespace toolkit
