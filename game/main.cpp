#include "pomaru.h"

#include "toolkit/accessibility.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // On X, Qt shares each frame with the server through MIT-SHM, and before painting over
    // pixels it shared the frame before it waits for the server to catch up: a round trip at
    // every tick, since the pictures move a pixel or three. A tick's frame is a few thousand
    // pixels, cheaper to send through the connection than that wait, which on a desktop's busy
    // server is longer still. A remote display has no shared memory anyway.
    qputenv("QT_XCB_NO_MITSHM", "1");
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
