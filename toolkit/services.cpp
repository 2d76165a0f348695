#include "services.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QMessageBox>
#include <QWidget>

#include <thread>

namespace toolkit {

namespace {

// Holds the player's input away from the game window while a message is up, as a modal box
// would, but lets the window's close box through: closing the game closes the message too.
class MessageGuard : public QObject {
public:
    MessageGuard(QWidget* game, QMessageBox* box) : game_(game), box_(box) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == game_ && event->type() == QEvent::Close) {
            box_->reject();
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(target);
        return widget && widget->window() == game_ && isInput(event->type());
    }

private:
    static bool isInput(QEvent::Type type) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
        }
    }

    QWidget* game_;
    QMessageBox* box_;
};

// A short prompt makes a box too narrow for its title bar, and the title would be cut off.
void makeRoomForTitle(QMessageBox& box) {
    constexpr int kTitleBarButtons = 120;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
    auto* grid = static_cast<QGridLayout*>(box.layout());
    grid->addItem(new QSpacerItem(width, 0), grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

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
    // Not a Qt modal dialog: a window blocked by one ignores its close box.
    QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::NonModal);
    // A window of its own, the box would otherwise take the application's faces, not the game's.
    box.setFont(owner->font());
    makeRoomForTitle(box);
    const MessageGuard guard(owner, &box);
    QEventLoop untilDismissed;
    QObject::connect(&box, &QDialog::finished, &untilDismissed, &QEventLoop::quit);
    box.show();
    untilDismissed.exec();
}

void Services::showFrameUntil(QWidget* window, Clock::time_point due) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (window->isVisible())
        std::this_thread::sleep_until(due);
}

} // namespace toolkit
