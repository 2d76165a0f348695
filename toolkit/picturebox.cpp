#include "picturebox.h"

#include "pictures.h"
#include "twips.h"
#include "widgetcolours.h"

#include <QPixmap>

namespace toolkit {

PictureBox::PictureBox(QWidget* window, const QString& name, const QRect& twips,
                       const QString& picture, QColor background)
    : QLabel(window), picture_(loadPicture(picture)), leftTwips_(twips.left()),
      topTwips_(twips.top()) {
    setObjectName(name);
    setGeometry(toPixels(twips));
    showAtRatio(devicePixelRatioF());
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    fillBackground(this, background);
}

// Pixel art blown up to the screen's device pixels beforehand: left to the painter, a picture
// on a high-density screen would be smoothed into a blur.
void PictureBox::showAtRatio(qreal ratio) {
    QPixmap pixmap = QPixmap::fromImage(
        picture_.scaled(picture_.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(ratio);
    setPixmap(pixmap);
}

bool PictureBox::moveInTwips(int leftTwips, int topTwips) {
    leftTwips_ = leftTwips;
    topTwips_ = topTwips;
    const QPoint before = pos();
    QLabel::move(toPixels(leftTwips), toPixels(topTwips));
    return pos() != before;
}

} // namespace toolkit
