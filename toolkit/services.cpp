#include "services.h"

#include "pushbutton.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace toolkit {

namespace {

// Holds the player's input away from the game window while the game shows something he must
// not act on (the message, the fall), as a modal box would, whether it comes from the mouse, the
// keyboard or an assistive client's press, but lets the window's close box through: closing the
// game ends what is shown too.
class InputGuard : public QObject {
public:
    InputGuard(QWidget* game, std::function<void()> onClose)
        : game_(game), onClose_(std::move(onClose)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == game_ && event->type() == QEvent::Close) {
            onClose_();
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(target);
        return widget && widget->window() == game_ && isInput(event->type());
    }

private:
    static bool isInput(QEvent::Type type) {
        if (type == PushButton::AssistivePress)
            return true;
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
    std::function<void()> onClose_;
};

// A short prompt makes a box too narrow for its title bar, and the title would be cut off. Title
// bars centre their title, as Qt's own frame on Wayland does, so the room the buttons take is
// needed on both sides of it.
void makeRoomForTitle(QMessageBox& box) {
    constexpr int kTitleBarButtons = 90;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 2 * kTitleBarButtons;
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
    const InputGuard guard(owner, [&box] { box.reject(); });
    QEventLoop untilDismissed;
    QObject::connect(&box, &QDialog::finished, &untilDismissed, &QEventLoop::quit);
    box.show();
    untilDismissed.exec();
}

// Waits in an event loop rather than asleep: the window repaints, and a close from the window
// manager, which the system counts among the player's input, is taken at once.
void Services::paintAndWaitUntil(QWidget* window, Clock::time_point due) {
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
