#pragma once

#include <QImage>
#include <QString>

namespace toolkit {

// A picture compiled into the game, read as the type its name ends in: looking into its
// contents instead would load every image plugin installed, for nothing.
QImage loadPicture(const QString& path);

} // namespace toolkit
