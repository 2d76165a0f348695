#include "messagebox.h"

#include "inputguard.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QMessageBox>
#include <QPaintEvent>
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

// Paints the box whole again when it is shown or painted at a device pixel ratio of its window
// other than the one it was last painted whole at. Qt 6.4 on Wayland gives a window the buffer
// scale of the screen it was created on, and a new, blank buffer when the compositor names the
// window's output. If Qt had already moved the window to that screen, it tells the widgets
// nothing, and the blank buffer stays on screen but for a control that repaints itself.
class RepaintAtNewRatio : public QObject {
public:
    explicit RepaintAtNewRatio(QWidget& box) : box_(box), window_(*box.windowHandle()) {
        box.installEventFilter(this);
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        const bool painted = target == &box_ && event->type() == QEvent::Paint;
        const bool exposed = target == &window_ && event->type() == QEvent::Expose;
        if (!painted && !exposed)
            return false;
        // The window's ratio is its buffer's; the widget's is its screen's, which can differ.
        const qreal ratio = window_.devicePixelRatio();
        if (painted && static_cast<QPaintEvent*>(event)->rect().contains(box_.rect()))
            paintedAt_ = ratio;
        else if (ratio != paintedAt_)
            box_.update();
        return false;
    }

private:
    QWidget& box_;
    QWindow& window_;
    qreal paintedAt_ = 0; // the ratio of the last whole paint; none before the first
};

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
    const InputGuard guard(owner, [&box] { box.reject(); });
    QEventLoop untilDismissed;
    QObject::connect(&box, &QDialog::finished, &untilDismissed, &QEventLoop::quit);
    box.show();
    const RepaintAtNewRatio repaint(box);
    untilDismissed.exec();
}

} // namespace toolkit
