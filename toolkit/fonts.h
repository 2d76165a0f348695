#pragma once

#include <QString>

namespace toolkit {

// The face the desktop draws Latin text in for `family`, whatever the locale. Under a Japanese
// locale Qt takes a Japanese face, whose half-em "m" at 12 pixels is a grey block.
QString latinFace(const QString& family);

} // namespace toolkit
