#include "pushbutton.h"

#include "inputguard.h"
#include "twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPainter>
#include <QStyleOptionButton>

namespace toolkit {

namespace {

// A push button as Qt's own tells it, named by its caption, but with the button's description,
// made when a reader asks for it, and with its Press sent to the button as input. Qt's clicks
// the button straight away, past everything that holds input from a control, hidden or not.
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

// What screen readers are told of each PushButton, and how their Press reaches it. Qt ignores a
// factory installed before.
void makePushButtonsAccessible() {
    QAccessible::installFactory(accessiblePushButton);
}

} // namespace

PushButton::PushButton(QWidget* window, const QString& name, const QRect& twips,
                       const QString& caption, std::function<void()> onClick)
    : QPushButton(window) {
    // Qt makes the button's accessible interface, and keeps it, once its caption is set: not
    // before it is a PushButton and screen readers are told of PushButtons, or it would be a
    // plain button's.
    makePushButtonsAccessible();
    setText(caption);
    setObjectName(name);
    setGeometry(toPixels(twips));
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
    if (event->type() != InputGuard::AssistivePress)
        return QPushButton::event(event);
    click();
    return true;
}

// A screen reader keeps what it was last told of a button, and the description changes with
// the game untold: telling it at every change would flood the reader. It is told afresh once,
// as the button takes the focus, just before the reader reads the button out.
void PushButton::focusInEvent(QFocusEvent* event) {
    if (description_) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    QPushButton::focusInEvent(event);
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
