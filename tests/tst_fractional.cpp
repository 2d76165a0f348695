// The window on a screen of a fractional number of device pixels to the pixel (run once for each
// factor, with QT_SCALE_FACTOR set): after a whole game, what the screen shows of the canvas is
// its retained picture, device pixel for device pixel. Window pixels then end between device
// pixels, and a repaint of a window rectangle must still cover every device pixel it touches.

#include "fixture.h"

#include <QTest>

#include <cmath>

namespace {

const QColor kWindowGrey(239, 239, 239);

} // namespace

class FractionalScaleTest : public GameTest {
    Q_OBJECT

private slots:
    void init() {
        GameTest::init();
        // Qt keeps the factor in fixed point.
        const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
        QVERIFY2(factor > 1 && std::abs(game->devicePixelRatioF() - factor) < 0.001,
                 qPrintable(QString::number(game->devicePixelRatioF())));
    }
    // The cloud and the island move at every tick and the pilot falls row by row: each leaves
    // behind a strip of canvas to be shown again.
    void screenShowsTheCanvasAfterAWholeGame() {
        int fallFrames = 0;
        services.onFrame = [&] {
            ++fallFrames;
            QCoreApplication::processEvents();
        };
        game->Command6_Click();
        while (services.messages.empty()) {
            game->Timer1_Timer();
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        QVERIFY(fallFrames > 200);
        QVERIFY(game->Picture1.y() >= game->height());

        const QImage screen = shownOnScreen(*game);
        const QImage& canvas = game->canvas.image();
        // Qt paints a window within its size times the ratio it reports, which it keeps in fixed
        // point: at 1.1 a device row short of the window, in every program. The picture covers
        // all of that.
        QVERIFY2(canvas.width() <= screen.width() && screen.width() <= canvas.width() + 1 &&
                     canvas.height() <= screen.height() && screen.height() <= canvas.height() + 1,
                 qPrintable(QStringLiteral("%1x%2 on a screen of %3x%4")
                                .arg(canvas.width())
                                .arg(canvas.height())
                                .arg(screen.width())
                                .arg(screen.height())));
        const QRegion controls = deviceAreaOfControls();
        int differing = 0, grey = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                if (controls.contains(QPoint(x, y)))
                    continue;
                differing += screen.pixel(x, y) != canvas.pixel(x, y);
                grey += screen.pixelColor(x, y) == kWindowGrey;
            }
        }
        QVERIFY2(differing == 0 && grey == 0,
                 qPrintable(QStringLiteral("%1 device pixels differ from the canvas, %2 of them "
                                           "in the window's grey")
                                .arg(differing)
                                .arg(grey)));
    }

private:
    // Every device pixel that a visible control touches, even in part.
    QRegion deviceAreaOfControls() const {
        const qreal ratio = game->devicePixelRatioF();
        QRegion area;
        for (QWidget* control : game->findChildren<QWidget*>()) {
            if (control == &game->canvas || !control->isVisible())
                continue;
            const QRectF pixels(control->geometry());
            area += QRectF(pixels.topLeft() * ratio, pixels.size() * ratio).toAlignedRect();
        }
        return area;
    }
};

QTEST_MAIN(FractionalScaleTest)
#include "tst_fractional.moc"
