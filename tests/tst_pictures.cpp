// Checks the game's pictures (built from assets/*.xpm by assets/make-pictures.sh)
// pixel by pixel, as the game loads them from the resources, and the icon's other drawn sizes.

#include "fixture.h"
#include "toolkit/pictures.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QString>
#include <QtTest>

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb White = kWhite.rgb();
const QRgb Grey = qRgb(160, 160, 164);
const QRgb Sky = kSky.rgb(); // also the goggles
const QRgb SeaBlue = kSea.rgb();
const QRgb Green = qRgb(0, 255, 0);
const QRgb DarkGreen = qRgb(0, 128, 0);
const QRgb Maroon = qRgb(128, 0, 0);
const QRgb Olive = qRgb(128, 128, 0);
const QRgb Skin = qRgb(255, 219, 170);
const QRgb Yellow = qRgb(255, 255, 0);

const QRgb Transparent = 0; // marker in the tables: "alpha must be 0"

using Colours = QList<QRgb>;

// The icon as the window carries it, and the sizes drawn for the icon theme beside it, which the
// game does not load.
const QString kIcon = QStringLiteral(":/icon.png");
const QList<int> kDrawnIconSizes{16, 24, 48};

QString drawnIcon(int size) {
    return QStringLiteral(ASSETS_DIR "/icon-%1.png").arg(size);
}

QString iconRow(int size) {
    return QStringLiteral("icon %1x%1").arg(size);
}

QImage loadArgb(const QString& path) {
    const QImage raw = toolkit::loadPicture(path);
    return raw.isNull() ? raw : raw.convertToFormat(QImage::Format_ARGB32);
}

QString describe(QRgb c) {
    return QStringLiteral("(%1,%2,%3,a=%4)")
        .arg(qRed(c))
        .arg(qGreen(c))
        .arg(qBlue(c))
        .arg(qAlpha(c));
}

QSet<QRgb> opaqueColours(const QImage& img) {
    QSet<QRgb> found;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) == 255)
                found.insert(img.pixel(x, y));
    return found;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void size_data();
    void size();
    void onlyAllowedColours_data();
    void onlyAllowedColours();
    void containsColours_data();
    void containsColours();
    void cornerPixels_data();
    void cornerPixels();
    void pilotHangsFromTopLeft();
    void islandBottomRowsAreSea();
    void islandShoreRowsAreOpaque();
    void iconIsSmallPalette_data();
    void iconIsSmallPalette();
    void equalsItsSource_data();
    void equalsItsSource();
};

void TestPictures::size_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("pilot") << QStringLiteral(":/pilot.gif") << QSize(32, 32);
    QTest::newRow("island") << QStringLiteral(":/island.gif") << QSize(32, 32);
    QTest::newRow("cloud") << QStringLiteral(":/cloud.gif") << QSize(32, 24);
    QTest::newRow("icon") << kIcon << QSize(32, 32);
    for (int size : kDrawnIconSizes)
        QTest::newRow(qPrintable(iconRow(size))) << drawnIcon(size) << QSize(size, size);
}

void TestPictures::size() {
    QFETCH(QString, path);
    QFETCH(QSize, expected);

    const QImage img = toolkit::loadPicture(path);
    QVERIFY2(!img.isNull(), qPrintable(path + QStringLiteral(" did not load")));
    QCOMPARE(img.size(), expected);
}

void TestPictures::onlyAllowedColours_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Colours>("allowed");
    QTest::addColumn<bool>("transparencyAllowed");

    QTest::newRow("pilot") << QStringLiteral(":/pilot.gif")
                           << Colours{Black, Green, Maroon, Sky, Skin} << true;
    QTest::newRow("island") << QStringLiteral(":/island.gif")
                            << Colours{Black, DarkGreen, Green, Maroon, Olive, SeaBlue} << true;
    QTest::newRow("cloud") << QStringLiteral(":/cloud.gif") << Colours{Black, White, Grey, Sky}
                           << false;
    const Colours iconColours{Black, Green, Maroon, Sky, Yellow};
    QTest::newRow("icon") << kIcon << iconColours << false;
    for (int size : kDrawnIconSizes)
        QTest::newRow(qPrintable(iconRow(size))) << drawnIcon(size) << iconColours << false;
}

void TestPictures::onlyAllowedColours() {
    QFETCH(QString, path);
    QFETCH(Colours, allowed);
    QFETCH(bool, transparencyAllowed);

    const QImage img = loadArgb(path);
    QVERIFY(!img.isNull());

    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            const QString where =
                QStringLiteral("pixel (%1,%2) is %3").arg(x).arg(y).arg(describe(c));
            if (qAlpha(c) == 0) {
                QVERIFY2(transparencyAllowed,
                         qPrintable(where + QStringLiteral(": no transparency allowed")));
                continue;
            }
            QVERIFY2(qAlpha(c) == 255, qPrintable(where + QStringLiteral(": half transparent")));
            QVERIFY2(allowed.contains(c),
                     qPrintable(where + QStringLiteral(": colour not in this picture's palette")));
        }
    }
}

void TestPictures::containsColours_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Colours>("required");

    QTest::newRow("pilot") << QStringLiteral(":/pilot.gif")
                           << Colours{Green, Maroon, Sky, Skin, Black};
    QTest::newRow("island") << QStringLiteral(":/island.gif")
                            << Colours{DarkGreen, Maroon, Olive, SeaBlue};
    QTest::newRow("cloud") << QStringLiteral(":/cloud.gif") << Colours{White, Grey, Black, Sky};
    // The pilot's face and hands are yellow on the sky's cyan, in every size.
    const Colours iconColours{Yellow, Sky, Green, Maroon, Black};
    QTest::newRow("icon") << kIcon << iconColours;
    for (int size : kDrawnIconSizes)
        QTest::newRow(qPrintable(iconRow(size))) << drawnIcon(size) << iconColours;
}

void TestPictures::containsColours() {
    QFETCH(QString, path);
    QFETCH(Colours, required);

    const QImage img = loadArgb(path);
    QVERIFY(!img.isNull());
    const QSet<QRgb> found = opaqueColours(img);
    for (QRgb c : required)
        QVERIFY2(found.contains(c), qPrintable(QStringLiteral("missing colour ") + describe(c)));
}

void TestPictures::cornerPixels_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QRgb>("expected");

    const QString pilot = QStringLiteral(":/pilot.gif");
    QTest::newRow("pilot top-left") << pilot << QPoint(0, 0) << Transparent;
    QTest::newRow("pilot top-right") << pilot << QPoint(31, 0) << Transparent;
    QTest::newRow("pilot bottom-left") << pilot << QPoint(0, 31) << Transparent;
    QTest::newRow("pilot bottom-right") << pilot << QPoint(31, 31) << Transparent;

    const QString island = QStringLiteral(":/island.gif");
    QTest::newRow("island top-left") << island << QPoint(0, 0) << Transparent;
    QTest::newRow("island top-right") << island << QPoint(31, 0) << Transparent;
    // Its bottom corners are among its sea rows.

    const QString cloud = QStringLiteral(":/cloud.gif");
    QTest::newRow("cloud top-left") << cloud << QPoint(0, 0) << Sky;
    QTest::newRow("cloud top-right") << cloud << QPoint(31, 0) << Sky;
    QTest::newRow("cloud bottom-left") << cloud << QPoint(0, 23) << Sky;
    QTest::newRow("cloud bottom-right") << cloud << QPoint(31, 23) << Sky;

    QTest::newRow("icon top-left") << kIcon << QPoint(0, 0) << Sky;
    QTest::newRow("icon bottom-right") << kIcon << QPoint(31, 31) << Sky;
    for (int size : kDrawnIconSizes) {
        QTest::newRow(qPrintable(iconRow(size) + QStringLiteral(" top-left")))
            << drawnIcon(size) << QPoint(0, 0) << Sky;
        QTest::newRow(qPrintable(iconRow(size) + QStringLiteral(" bottom-right")))
            << drawnIcon(size) << QPoint(size - 1, size - 1) << Sky;
    }
}

void TestPictures::cornerPixels() {
    QFETCH(QString, path);
    QFETCH(QPoint, pos);
    QFETCH(QRgb, expected);

    const QImage img = loadArgb(path);
    QVERIFY(!img.isNull());
    QVERIFY(img.valid(pos));
    const QRgb c = img.pixel(pos);
    if (expected == Transparent)
        QVERIFY2(qAlpha(c) == 0,
                 qPrintable(QStringLiteral("expected transparent, got ") + describe(c)));
    else
        QVERIFY2(
            c == expected,
            qPrintable(QStringLiteral("expected %1, got %2").arg(describe(expected), describe(c))));
}

void TestPictures::pilotHangsFromTopLeft() {
    // The balloon strings meet at the pilot's top-left, so his raised fist must be there.
    const QImage img = loadArgb(QStringLiteral(":/pilot.gif"));
    QVERIFY(!img.isNull());
    QVERIFY2(qAlpha(img.pixel(2, 0)) == 255, "pixel (2,0) is not opaque");
    QVERIFY2(qAlpha(img.pixel(3, 0)) == 255, "pixel (3,0) is not opaque");
}

void TestPictures::islandBottomRowsAreSea() {
    const QImage img = loadArgb(QStringLiteral(":/island.gif"));
    QVERIFY(!img.isNull());
    for (int y = 27; y < 32; ++y)
        for (int x = 0; x < img.width(); ++x)
            QVERIFY2(img.pixel(x, y) == SeaBlue,
                     qPrintable(QStringLiteral("pixel (%1,%2) is %3, not sea blue")
                                    .arg(x)
                                    .arg(y)
                                    .arg(describe(img.pixel(x, y)))));
}

void TestPictures::islandShoreRowsAreOpaque() {
    // Rows 25-26 lie over the sea band in the game; a hole there shows a cyan notch.
    const QImage img = loadArgb(QStringLiteral(":/island.gif"));
    QVERIFY(!img.isNull());
    for (int y = 25; y <= 26; ++y)
        for (int x = 0; x < img.width(); ++x)
            QVERIFY2(qAlpha(img.pixel(x, y)) == 255,
                     qPrintable(QStringLiteral("pixel (%1,%2) is not opaque").arg(x).arg(y)));
}

void TestPictures::iconIsSmallPalette_data() {
    QTest::addColumn<QString>("path");

    QTest::newRow("icon") << kIcon;
    for (int size : kDrawnIconSizes)
        QTest::newRow(qPrintable(iconRow(size))) << drawnIcon(size);
}

void TestPictures::iconIsSmallPalette() {
    QFETCH(QString, path);

    const QImage raw = toolkit::loadPicture(path);
    QVERIFY(!raw.isNull());
    QVERIFY2(raw.colorCount() > 0 && raw.colorCount() <= 16,
             qPrintable(
                 QStringLiteral(
                     "icon should be a palette image of at most 16 colours, has %1 palette entries")
                     .arg(raw.colorCount())));
    QVERIFY(!raw.hasAlphaChannel());
}

// The pictures are drawn in the XPM files and converted by assets/make-pictures.sh: an edit to a
// drawing that was never converted fails here.
void TestPictures::equalsItsSource_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("source");

    for (const char* name : {"pilot", "island", "cloud"})
        QTest::newRow(name) << QStringLiteral(":/%1.gif").arg(name)
                            << QStringLiteral(ASSETS_DIR "/%1.xpm").arg(name);
    QTest::newRow("icon") << kIcon << QStringLiteral(ASSETS_DIR "/icon.xpm");
    for (int size : kDrawnIconSizes)
        QTest::newRow(qPrintable(iconRow(size)))
            << drawnIcon(size) << QStringLiteral(ASSETS_DIR "/icon-%1.xpm").arg(size);
}

void TestPictures::equalsItsSource() {
    QFETCH(QString, path);
    QFETCH(QString, source);

    const QImage img = loadArgb(path);
    const QImage drawn = loadArgb(source);
    QVERIFY(!img.isNull());
    QVERIFY2(!drawn.isNull(), qPrintable(source + QStringLiteral(" did not load")));
    QCOMPARE(img.size(), drawn.size());
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            const QRgb d = drawn.pixel(x, y);
            // Transparent is transparent, whatever colour it carries.
            if (qAlpha(c) == 0 && qAlpha(d) == 0)
                continue;
            QVERIFY2(c == d, qPrintable(QStringLiteral("pixel (%1,%2) is %3, drawn %4")
                                            .arg(x)
                                            .arg(y)
                                            .arg(describe(c), describe(d))));
        }
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
