#include "accessibility.h"

#include <QAccessibleObject>
#include <QCoreApplication>

namespace toolkit {

namespace {

QString applicationName;

class NamedApplication : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? applicationName : QAccessibleApplication::text(t);
    }
};

QAccessibleInterface* namedApplication(const QString&, QObject* object) {
    return object == QCoreApplication::instance() ? new NamedApplication : nullptr;
}

} // namespace

void setAccessibleApplicationName(const QString& name) {
    applicationName = name;
    QAccessible::installFactory(namedApplication);
}

} // namespace toolkit
