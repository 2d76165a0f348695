#pragma once

#include <QString>

namespace toolkit {

// The face the desktop draws Latin text in for `family`, whatever the locale. Qt resolves a
// font's faces in the locale's language, and on a Japanese desktop that is a Japanese face whose
// Latin letters are half an em wide: at the default 12 pixels its "m" crowds three stems into 6
// pixels and is drawn as a grey block.
QString latinFace(const QString& family);

} // namespace toolkit
