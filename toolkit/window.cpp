#include "window.h"

#include "fonts.h"
#include "pictures.h"
#include "screenfollower.h"
#include "twips.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>

namespace toolkit {

namespace {

// Qt 6.6 and later tell a widget of its new device pixel ratio, before the internal news of its
// new screen. Qt 6.4 has only the latter.
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
constexpr QEvent::Type kRatioChanged = QEvent::DevicePixelRatioChange;
#else
constexpr QEvent::Type kRatioChanged = QEvent::ScreenChangeInternal;
#endif

} // namespace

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
    // Until shown, the window's ratio is a guess.
    if (event->type() == QEvent::Show || event->type() == kRatioChanged)
        followScreen();
    // mutter 48, with monitors of scales 1 and 2 laid out in device pixels, configures the
    // window at half its size once it has been on the scale-2 one, and Qt 6.8 and later take
    // that size whatever the fixed one: the window takes its own back, once that event is done.
    // Nothing is painted at that size, and all at once after: Qt 6.8 would keep a buffer of it,
    // and draw in it at the old ratio back on a screen where the window's buffer has that size.
    if (event->type() == QEvent::Resize && isVisible() && size() != size_) {
        setUpdatesEnabled(false);
        QMetaObject::invokeMethod(
            this,
            [this] {
                resize(size_);
                setUpdatesEnabled(true);
                repaint();
            },
            Qt::QueuedConnection);
    }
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
    for (QWidget* child : findChildren<QWidget*>())
        if (auto* follower = dynamic_cast<ScreenFollower*>(child))
            follower->showAtRatio(ratio);
}

} // namespace toolkit
