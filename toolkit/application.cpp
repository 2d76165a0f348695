#include "application.h"

#include <QAccessibleObject>

#include <cstdio>
#include <cstdlib>

// The leak checker's own entry, there only in a sanitized build.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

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
    const int status = QApplication::exec();
    // Taking Qt's Wayland connection down can hang: one of its two reading threads may stop with a
    // read still claimed, and the other then waits for that read for ever. Nothing is left to save
    // once the window has closed, so there the program ends at once, with Qt still in memory. A
    // sanitized build checks for leaks first, as it would at a normal exit.
    if (QGuiApplication::platformName().startsWith(u"wayland")) {
        if (__lsan_do_leak_check)
            __lsan_do_leak_check();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

void setAccessibleApplicationName(const QString& name) {
    applicationName = name;
    QAccessible::installFactory(namedApplication);
}

} // namespace toolkit
