#include "messagebox.h"

#include "inputguard.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QMessageBox>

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
    untilDismissed.exec();
}

} // namespace toolkit
