/*
 * Decodes a picture in the format its suffix names; failure gives a null QImage.
 */
#include "pictures.h"

#include <QFileInfo>
#include <QImageReader>

namespace toolkit {

QImage loadPicture(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace toolkit
