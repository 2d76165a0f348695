// The window on a screen of two device pixels to the pixel (run with QT_SCALE_FACTOR=2): the
// pixel-art pictures are blown up without blurring, while the balloons and strings are drawn at
// the screen's own resolution.

#include "game/pomaru.h"
#include "scriptedservices.h"
#include "toolkit/palette.h"

#include <QTest>

#include <cmath>

namespace {

constexpr int kRatio = 2;
const QColor kSky(0, 255, 255);
const QColor kWhite(255, 255, 255);

// The block of device pixels that shows the window pixel whose top-left corner is `topLeft`.
bool isUniformBlock(const QImage& image, QPoint topLeft) {
    const QColor colour = image.pixelColor(topLeft);
    for (int dy = 0; dy < kRatio; ++dy)
        for (int dx = 0; dx < kRatio; ++dx)
            if (image.pixelColor(topLeft + QPoint(dx, dy)) != colour)
                return false;
    return true;
}

// Blocks, in device pixels, lying across the given window pixels that are not of one colour:
// none where the picture was drawn at window resolution and scaled up.
int finerThanWindowPixels(const QImage& image, const QList<QPoint>& windowPixels) {
    int finer = 0;
    for (QPoint pixel : windowPixels)
        finer += !isUniformBlock(image, pixel * kRatio);
    return finer;
}

} // namespace

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window = std::make_unique<pomaru>(services);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->devicePixelRatioF(), qreal(kRatio));
    }
    void cleanup() { window.reset(); }

    void windowIsTwiceTheSizeInDevicePixels() {
        QCOMPARE(window->size(), QSize(314, 275));
        const QImage scene = shot();
        QCOMPARE(scene.size(), QSize(314, 275) * kRatio);
        QCOMPARE(window->canvas.image().size(), QSize(314, 275) * kRatio);
    }

    void picturesAreScaledUpPixelForPixel_data() {
        QTest::addColumn<toolkit::PictureBox pomaru::*>("box");
        QTest::addColumn<QString>("picture");
        QTest::newRow("pilot") << &pomaru::Picture1 << QStringLiteral(":/pilot.gif");
        QTest::newRow("cloud") << &pomaru::Picture2 << QStringLiteral(":/cloud.gif");
        QTest::newRow("island") << &pomaru::Picture3 << QStringLiteral(":/island.gif");
    }
    void picturesAreScaledUpPixelForPixel() {
        QFETCH(toolkit::PictureBox pomaru::*, box);
        QFETCH(QString, picture);
        const QImage source = QImage(picture).convertToFormat(QImage::Format_ARGB32);
        const QPoint origin = ((*window).*box).pos();
        const QImage scene = shot();
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                const QPoint device = (origin + QPoint(x, y)) * kRatio;
                const QRgb pixel = source.pixel(x, y);
                const QColor expected = qAlpha(pixel) == 0 ? kSky : QColor(pixel);
                QVERIFY2(
                    isUniformBlock(scene, device) && scene.pixelColor(device) == expected,
                    qPrintable(
                        QStringLiteral("picture pixel (%1,%2) is blurred or wrong").arg(x).arg(y)));
            }
        }
    }

    void stringsAreDrawnAtDeviceResolution_data() {
        QTest::addColumn<int>("balloon");
        for (int k = 1; k <= 5; ++k)
            QTest::addRow("string %d", k) << k;
    }
    void stringsAreDrawnAtDeviceResolution() {
        QFETCH(int, balloon);
        const QPointF from(800 * balloon / 15.0, 60), to(2200 / 15.0, 1900 / 15.0 - 1);
        QList<QPoint> along;
        for (int percent = 5; percent <= 95; ++percent)
            along.append((from + (to - from) * (percent / 100.0)).toPoint());
        const QImage scene = shot();
        for (QPoint pixel : along)
            QVERIFY2(
                whiteAround(scene, pixel * kRatio),
                qPrintable(QStringLiteral("no string near (%1,%2)").arg(pixel.x()).arg(pixel.y())));
        QVERIFY2(finerThanWindowPixels(scene, along) > 0,
                 "the string's edge steps by whole window pixels");
    }

    void balloonOutlinesAreDrawnAtDeviceResolution() {
        window->Command6_Click();
        window->Timer1_Timer();
        const QPointF centre = QPointF(800, 500) / 15.0;
        const qreal radius = window->balloonSize[1] / 15.0;
        QList<QPoint> outline;
        for (int degrees = 0; degrees < 360; degrees += 3) {
            const qreal angle = qDegreesToRadians(qreal(degrees));
            outline.append((centre + QPointF(std::cos(angle), std::sin(angle)) * radius).toPoint());
        }
        const QImage scene = shot();
        QCOMPARE(scene.pixelColor((centre * kRatio).toPoint()), toolkit::paletteColor(10));
        QVERIFY2(finerThanWindowPixels(scene, outline) > 0,
                 "the balloon's outline steps by whole window pixels");
    }

private:
    QImage shot() const {
        const QImage image = window->grab().toImage();
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // White within a window pixel of this device pixel.
    static bool whiteAround(const QImage& image, QPoint device) {
        for (int dy = -kRatio; dy <= kRatio; ++dy)
            for (int dx = -kRatio; dx <= kRatio; ++dx)
                if (image.pixelColor(device + QPoint(dx, dy)) == kWhite)
                    return true;
        return false;
    }

    ScriptedServices services;
    std::unique_ptr<pomaru> window;
};

QTEST_MAIN(HighDensityTest)
#include "tst_hidpi.moc"
