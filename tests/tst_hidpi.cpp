// The window on a screen of two device pixels to the pixel (run with QT_SCALE_FACTOR=2): the
// pixel-art pictures are blown up without blurring, while the balloons and strings are drawn at
// the screen's own resolution.

#include "fixture.h"

#include <QTest>

#include <cmath>

namespace {

// Must equal the scale factor the process is started with. It serves both as the side of a block
// and as the step from window to device coordinates.
constexpr int kRatio = 2;

// The block of device pixels that shows the window pixel whose top-left corner is `topLeft`.
bool isUniformBlock(const QImage& image, QPoint topLeft) {
    // The block has to lie inside the image: outside it `pixelColor` gives invalid colours, which
    // compare equal to one another.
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
    // Each mixed block adds one, since the bool converts to 0 or 1. Window pixel (13,21) is looked
    // up at device pixel (26,42).
    int finer = 0;
    for (QPoint pixel : windowPixels)
        finer += !isUniformBlock(image, pixel * kRatio);
    return finer;
}

} // namespace

class HighDensityTest : public GameTest {
    Q_OBJECT

private slots:
    // Qt Test runs this first and skips the test functions if it fails, so nothing is measured at
    // another ratio.
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), qreal(kRatio)); }

    void windowIsTwiceTheSizeInDevicePixels() {
        QCOMPARE(game->size(), kClientArea);
        const QImage scene = shot();
        QCOMPARE(scene.size(), kClientArea * kRatio);
        QCOMPARE(game->canvas.image().size(), kClientArea * kRatio);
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
        const QPoint origin = ((*game).*box).pos();
        const QImage scene = shot();
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                // For a picture at (10,20), its pixel (3,1) is window pixel (13,21), whose block
                // starts at device pixel (26,42).
                const QPoint device = (origin + QPoint(x, y)) * kRatio;
                const QRgb pixel = source.pixel(x, y);
                // Fully transparent pixels must let the sky through. For the others `QColor(QRgb)`
                // drops the alpha, leaving an opaque colour to match the RGB32 scene.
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
        QList<QPoint> along;
        // Takes 91 points, leaving out the last twentieth at either end of the string.
        for (int percent = 5; percent <= 95; ++percent)
            along.append(alongString(balloon, percent / 100.0).toPoint());
        const QImage scene = shot();
        for (QPoint pixel : along)
            QVERIFY2(
                whiteNear(scene, pixel * kRatio, kRatio),
                qPrintable(QStringLiteral("no string near (%1,%2)").arg(pixel.x()).arg(pixel.y())));
        // One mixed block is enough, as a point in the middle of a stroke can rightly have a
        // uniform one.
        QVERIFY2(finerThanWindowPixels(scene, along) > 0,
                 "the string's edge steps by whole window pixels");
    }

    void balloonOutlinesAreDrawnAtDeviceResolution() {
        game->Command6_Click();
        game->Timer1_Timer();
        const QPointF centre = balloonCentrePixel(1);
        // In window pixels, like the centre: a `balloonSize` of 300 gives a radius of 20.
        const qreal radius = game->balloonSize[1] / 15.0;
        QList<QPoint> outline;
        for (int degrees = 0; degrees < 360; degrees += 3) {
            const qreal angle = qDegreesToRadians(qreal(degrees));
            outline.append((centre + QPointF(std::cos(angle), std::sin(angle)) * radius).toPoint());
        }
        const QImage scene = shot();
        // Shows that the balloon is where the outline points assume, before their blocks are
        // judged.
        QCOMPARE(scene.pixelColor((centre * kRatio).toPoint()), QColor(0, 255, 0));
        QVERIFY2(finerThanWindowPixels(scene, outline) > 0,
                 "the balloon's outline steps by whole window pixels");
    }

private:
    // The grab is in device pixels, and `pixelColor` indexes those whatever ratio the image
    // carries. RGB32 makes every pixel opaque, so colours compare without alpha.
    QImage shot() const {
        const QImage image = game->grab().toImage();
        return image.convertToFormat(QImage::Format_RGB32);
    }
};

QTEST_MAIN(HighDensityTest)
#include "tst_hidpi.moc"
