#pragma once

#include <QString>

namespace toolkit {

// The name screen readers give the program. Left to Qt, they read out the executable's file
// name; Qt's display name would not change that, and would be added to every other window's
// title, the message's too.
void setAccessibleApplicationName(const QString& name);

// What screen readers are told of each PushButton, and how their Press reaches it. The buttons
// call it themselves, after the application is made; once is enough.
void makePushButtonsAccessible();

} // namespace toolkit
