#include "application.h"

#include <QAccessibleObject>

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

Application::Application(int& argc, char** argv, const QString& name, const QString& desktopId) {
    // Over MIT-SHM, Qt waits for the X server before painting over a frame it shared: a round
    // trip at every tick. Sending a tick's few changed pixels down the connection is cheaper.
    qputenv("QT_XCB_NO_MITSHM", "1");
    qt_.emplace(argc, argv);
    // Wayland ties the window to its launcher entry, and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(desktopId);
    setAccessibleApplicationName(name);
}

int Application::run() {
    return QApplication::exec();
}

void setAccessibleApplicationName(const QString& name) {
    applicationName = name;
    QAccessible::installFactory(namedApplication);
}

} // namespace toolkit
