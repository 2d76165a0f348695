#pragma once

#include <QString>

namespace toolkit {

// The name screen readers give the program. Left to Qt, they read out the executable's file
// name; Qt's display name would not change that, and would be added to every other window's
// title, the message's too.
void setAccessibleApplicationName(const QString& name);

} // namespace toolkit
