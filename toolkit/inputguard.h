#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

class QWidget;

namespace toolkit {

// Holds the player's input away from the window while the game shows something he must not act
// on (the message, the fall), as a modal box would. The window's close box still works: closing
// the game ends what is shown too. A touch held back cancels the touches of the control it is
// for, so that a finger that landed before and lifts meanwhile lets its button up unclicked.
// The keys held back may be handed to what is shown.
class InputGuard : public QObject {
public:
    // A screen reader's Press comes to a button as an event of this type, so that the guard holds
    // it back as it holds a click or a key.
    static const QEvent::Type AssistivePress;

    using KeyHandler = std::function<void(QEvent*)>;
    InputGuard(QWidget* window, std::function<void()> onClose, KeyHandler onKey = {});

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    static bool isInput(QEvent::Type type);

    QWidget* window_;
    std::function<void()> onClose_;
    KeyHandler onKey_;
};

} // namespace toolkit
