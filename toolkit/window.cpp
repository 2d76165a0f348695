#include "window.h"

#include "canvas.h"
#include "fonts.h"
#include "picturebox.h"
#include "pictures.h"
#include "twips.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>

namespace toolkit {

Window::Window(QSize twips, const QString& title, const QString& iconPicture)
    : size_(toPixels(twips.width()), toPixels(twips.height())) {
    setFixedSize(size_);
    setWindowTitle(title);
    setWindowIcon(QIcon(QPixmap::fromImage(loadPicture(iconPicture))));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// The desktop's family is a generic name Qt cannot open as a face: left first, it would hand
// every glyph, Latin too, to `otherScripts`.
void Window::setTextFace(const QString& otherScripts, int pixels) {
    QFont face = font();
    face.setFamilies({latinFace(face.family()), otherScripts});
    face.setPixelSize(pixels);
    setFont(face);
}

bool Window::event(QEvent* event) {
    // Made before the window knew its screen, by the ratio of whichever screen Qt guessed; then
    // whenever it changes screens.
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)
        followScreen();
    return QWidget::event(event);
}

void Window::followScreen() {
    const qreal ratio = devicePixelRatioF();
    if (qFuzzyCompare(ratio, ratio_))
        return;
    ratio_ = ratio;
    // Qt keeps a window's fixed size in the device pixels of the screen it was fixed on, and
    // fixing it again at the same size does nothing: it is freed first.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(size_);
    for (QWidget* child : findChildren<QWidget*>()) {
        if (auto* canvas = dynamic_cast<Canvas*>(child))
            canvas->showAtRatio(ratio);
        else if (auto* picture = dynamic_cast<PictureBox*>(child))
            picture->showAtRatio(ratio);
    }
}

} // namespace toolkit
