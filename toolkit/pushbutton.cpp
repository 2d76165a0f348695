#include "pushbutton.h"

#include "inputguard.h"
#include "twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTouchEvent>

#include <algorithm>

namespace toolkit {

namespace {

// Qt's own interface for a button, but the description is the button's, made when asked for, and
// Press reaches the button as input. Qt's Press would click it at once, hidden or not, past the
// input guard.
class AccessiblePushButton : public QAccessibleWidget {
public:
    explicit AccessiblePushButton(PushButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return button()->accessibleName().isEmpty() ? button()->text()
                                                        : button()->accessibleName();
        case QAccessible::Description:
            return button()->description();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (button()->isEnabled())
            names << pressAction();
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction())
            button()->press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    PushButton* button() const { return static_cast<PushButton*>(widget()); }
};

// PushButton declares no class of its own to Qt, which asks here for every QPushButton.
QAccessibleInterface* accessiblePushButton(const QString&, QObject* object) {
    auto* button = dynamic_cast<PushButton*>(object);
    return button ? new AccessiblePushButton(button) : nullptr;
}

// Every button calls this; Qt installs the factory only once.
void makePushButtonsAccessible() {
    QAccessible::installFactory(accessiblePushButton);
}

} // namespace

PushButton::PushButton(QWidget* window, const QString& name, const QRect& twips,
                       const QString& caption, std::function<void()> onClick)
    : QPushButton(window) {
    // Qt makes the button's accessible interface as its caption is set, and keeps it. So the
    // caption is set here, once the button is a PushButton and the factory is in place.
    makePushButtonsAccessible();
    setText(caption);
    setObjectName(name);
    setGeometry(toPixels(twips));
    // Taken as touches, a finger's tap is not made into mouse events too, and is clicked once.
    setAttribute(Qt::WA_AcceptTouchEvents);
    connect(this, &QPushButton::clicked, this, std::move(onClick));
}

void PushButton::describeWith(std::function<QString()> description) {
    description_ = std::move(description);
}

QString PushButton::description() const {
    return description_ ? description_() : QString();
}

void PushButton::press() {
    if (!isVisible())
        return;
    QEvent pressed(InputGuard::AssistivePress);
    QCoreApplication::sendEvent(this, &pressed);
}

bool PushButton::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        touch(static_cast<QTouchEvent*>(event));
        return true;
    default:
        break;
    }
    if (event->type() != InputGuard::AssistivePress)
        return QPushButton::event(event);
    click();
    return true;
}

// Qt sends the button the points of the fingers it took, whatever the event's type: a finger may
// land or lift in the event of another finger's move. A point it did not see land, such as one
// that landed while the input was held back, is not the button's.
void PushButton::touch(QTouchEvent* event) {
    if (event->type() == QEvent::TouchCancel)
        fingersOver_.clear();
    for (const QEventPoint& point : event->points()) {
        const bool over = hitButton(point.position().toPoint());
        const auto finger = fingersOver_.find(point.id());
        if (point.state() == QEventPoint::Pressed && over)
            fingersOver_[point.id()] = true;
        else if (finger == fingersOver_.end())
            continue;
        else if (point.state() == QEventPoint::Released) {
            fingersOver_.erase(finger);
            if (over)
                click();
        } else
            finger->second = over;
    }
    showFingersDown();
    event->accept();
}

// A click lets the button up unseen, and losing the focus lets it up, though a finger may still
// hold it down: another finger landing elsewhere takes the focus.
void PushButton::showFingersDown() {
    setDown(std::ranges::any_of(fingersOver_, [](const auto& finger) { return finger.second; }));
    update();
}

// The description changes with the game, and telling the reader each change would flood it. It is
// told once, as the button takes the focus, just before the reader reads the button out.
void PushButton::focusInEvent(QFocusEvent* event) {
    if (description_) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    QPushButton::focusInEvent(event);
}

void PushButton::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    if (!fingersOver_.empty())
        showFingersDown();
}

void PushButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    QPainter p(this);
    style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
    const QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(textArea, Qt::AlignCenter | Qt::TextWrapAnywhere, text());
}

} // namespace toolkit
