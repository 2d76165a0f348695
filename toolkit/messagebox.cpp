#include "messagebox.h"

#include "inputguard.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QMessageBox>
#include <QWindow>

namespace toolkit {

namespace {

// A short prompt makes a box too narrow for its title. Title bars centre the title, Qt's own frame
// on Wayland too, so the title bar's buttons need room on both sides of it.
void makeRoomForTitle(QMessageBox& box) {
    constexpr int kTitleBarButtons = 90;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 2 * kTitleBarButtons;
    auto* grid = static_cast<QGridLayout*>(box.layout());
    grid->addItem(new QSpacerItem(width, 0), grid->rowCount(), 0, 1, grid->columnCount());
}

// Paints the box whole at each expose, and when it paints at a new ratio of its window. Qt 6.4 on
// Wayland may start a blank buffer at a new buffer scale and tell the widgets nothing, and on an
// expose Qt shows again only what it last drew.
class RepaintWhole : public QObject {
public:
    explicit RepaintWhole(QWidget& box) : box_(box), window_(*box.windowHandle()) {
        box.installEventFilter(this);
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        const bool exposed = target == &window_ && event->type() == QEvent::Expose;
        const bool painted = target == &box_ && event->type() == QEvent::Paint;
        // The window's ratio is its buffer's; the widget's is its screen's, which can differ.
        const qreal ratio = window_.devicePixelRatio();
        if (exposed || (painted && ratio != paintedFor_)) {
            paintedFor_ = ratio;
            box_.update();
        }
        return false;
    }

private:
    QWidget& box_;
    QWindow& window_;
    qreal paintedFor_ = 0; // none before the first expose
};

// Under Wayland only the compositor gives the focus. mutter refuses the box's request when the
// game ends while the player drags the window by its title bar: Qt asks with the serial of the
// press on the title, which mutter takes only while the pointer is on the window. The window
// keeps the keys, so they are the box's; asked with the serial of such a key, mutter gives the
// box the focus.
void giveKey(QMessageBox& box, QEvent* key) {
    if (!box.isActiveWindow())
        box.activateWindow();
    QCoreApplication::sendEvent(box.focusWidget() ? box.focusWidget() : &box, key);
}

} // namespace

void showMessage(QWidget* owner, const QString& prompt, const QString& title) {
    if (!owner->isVisible())
        return;
    // Not a Qt modal dialog: a window blocked by one ignores its close box.
    QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::NonModal);
    // The box is a window of its own: it would take the application's faces, not the game's.
    box.setFont(owner->font());
    makeRoomForTitle(box);
    const InputGuard guard(
        owner, [&box] { box.reject(); }, [&box](QEvent* key) { giveKey(box, key); });
    QEventLoop untilDismissed;
    QObject::connect(&box, &QDialog::finished, &untilDismissed, &QEventLoop::quit);
    box.show();
    const RepaintWhole repaintWhole(box);
    untilDismissed.exec();
}

} // namespace toolkit
