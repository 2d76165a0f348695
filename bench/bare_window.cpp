// The floor for the real program: a Qt window of the game's size and nothing in it, or with
// nothing but five buttons where the pumps are, each with the caption given as its argument.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(314, 275);
    if (argc > 1) {
        for (int left : {33, 87, 140, 193, 247})
            (new QPushButton(QString::fromLocal8Bit(argv[1]), &window))
                ->setGeometry(left, 216, 40, 57);
    }
    window.show();
    return app.exec();
}
