#include "pomaru.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    toolkit::Services services;
    pomaru window(services);
    window.show();
    return app.exec();
}
