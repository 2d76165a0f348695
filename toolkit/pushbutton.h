#pragma once

#include <QPushButton>

#include <functional>
#include <map>

class QTouchEvent;

namespace toolkit {

// A push button placed in twips, whose caption is always readable in full: a caption wider than
// the button is wrapped over several lines inside it, never clipped. On a touch screen every
// finger presses it as a pointer of its own: a finger that lands on it and lifts on it clicks it,
// whatever other fingers do meanwhile.
class PushButton : public QPushButton {
public:
    PushButton(QWidget* window, const QString& name, const QRect& twips, const QString& caption,
               std::function<void()> onClick);

    // What a screen reader tells of the button besides its caption; made only when asked for.
    void describeWith(std::function<QString()> description);
    QString description() const;
    // The assistive client's press. A hidden button takes none, as it takes no click or key.
    void press();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void touch(QTouchEvent* event);
    void showFingersDown();

    std::function<QString()> description_;
    // The fingers that landed on the button and are still down, by their touch point ids: whether
    // each is over the button now.
    std::map<int, bool> fingersOver_;
};

} // namespace toolkit
