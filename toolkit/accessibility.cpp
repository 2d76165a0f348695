#include "accessibility.h"

#include "controls.h"

#include <QAccessibleWidget>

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

} // namespace

void makePushButtonsAccessible() {
    QAccessible::installFactory(accessiblePushButton);
}

} // namespace toolkit
