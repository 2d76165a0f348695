// The floor for the real program: a Qt window of the game's size and nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(314, 275);
    window.show();
    return app.exec();
}
