#include "pomaru.h"

#include "toolkit/accessibility.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Where the window manager does not go by the window's class (Wayland), this ties the
    // window to its launcher entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(POMARU_DESKTOP_ID));
    toolkit::setAccessibleApplicationName(QStringLiteral("ピロナ2"));
    toolkit::Services services;
    pomaru window(services);
    window.show();
    return app.exec();
}
