/*
 * Shows the game's window and exits with what the application's run returns.
 */
#include "pomaru.h"

#include "toolkit/application.h"

int main(int argc, char* argv[]) {
    toolkit::Application application(argc, argv, QStringLiteral("ピロナ2"),
                                     QStringLiteral(POMARU_DESKTOP_ID));
    // Declared before the window, which keeps a reference to it, so destroyed after it.
    toolkit::Services services;
    pomaru window(services);
    window.show();
    return application.run();
}
