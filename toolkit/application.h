#pragma once

#include <QApplication>
#include <QString>

#include <optional>

namespace toolkit {

// The program as the desktop sees it: made once in main(), before any window.
class Application {
public:
    // `name` is what screen readers call the program; `desktopId` names its launcher entry.
    Application(int& argc, char** argv, const QString& name, const QString& desktopId);

    // Runs the event loop until the last window closes.
    int run();

private:
    // Made in the constructor, after the environment Qt reads as it starts.
    std::optional<QApplication> qt_;
};

// The name screen readers give the program. Left to Qt, they read out the executable's file name;
// Qt's display name would not change that, and would be added to every window's title.
void setAccessibleApplicationName(const QString& name);

} // namespace toolkit
