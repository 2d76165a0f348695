#pragma once

#include <QPushButton>

#include <functional>

namespace toolkit {

// A push button placed in twips, whose caption is always readable in full: a caption wider than
// the button is wrapped over several lines inside it, never clipped.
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
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QString()> description_;
};

} // namespace toolkit
