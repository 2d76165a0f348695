/*
 * Filters the application's events while the guard lives, dropping input bound for one window's
 * widgets and passing the rest. Held keys go to the handler, if any, and a close runs its callback
 * before the window sees it.
 */
#include "inputguard.h"

#include <QApplication>
#include <QTouchEvent>
#include <QWidget>

namespace toolkit {

const QEvent::Type InputGuard::AssistivePress = QEvent::Type(QEvent::registerEventType());

InputGuard::InputGuard(QWidget* window, std::function<void()> onClose, KeyHandler onKey)
    : window_(window), onClose_(std::move(onClose)), onKey_(std::move(onKey)) {
    qApp->installEventFilter(this);
}

bool InputGuard::eventFilter(QObject* target, QEvent* event) {
    if (target == window_ && event->type() == QEvent::Close) {
        onClose_();
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(target);
    // A box that is a window of its own is its own window(), so its input passes even when window_
    // is its parent.
    if (!widget || widget->window() != window_ || !isInput(event->type()))
        return false;
    if (const auto* touch = dynamic_cast<const QTouchEvent*>(event)) {
        // The cancel comes through this filter too, and passes because isInput does not count
        // TouchCancel.
        QTouchEvent cancel(QEvent::TouchCancel, touch->pointingDevice());
        QCoreApplication::sendEvent(widget, &cancel);
    }
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && onKey_)
        onKey_(event);
    return true;
}

bool InputGuard::isInput(QEvent::Type type) {
    // The type is registered at run time, so it cannot be a case label below.
    if (type == AssistivePress)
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
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace toolkit
