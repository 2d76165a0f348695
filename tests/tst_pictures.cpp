// The game's pictures, pixel by pixel, as the game loads them from its resources, and the icon's
// other sizes drawn for the icon theme. assets/make-pictures.sh makes them from the drawings in
// assets/*.xpm.

#include "fixture.h"
#include "toolkit/pictures.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTest>

using Colours = QList<QColor>;

namespace {

// A QColor built from three numbers has alpha 255, and == compares alpha too, so matching one of
// these also proves a pixel fully opaque.
const QColor kBlack(0, 0, 0);
const QColor kGrey(160, 160, 164);
const QColor kGreen(0, 255, 0);
const QColor kDarkGreen(0, 128, 0);
const QColor kMaroon(128, 0, 0);
const QColor kOlive(128, 128, 0);
const QColor kSkin(255, 219, 170);
const QColor kYellow(255, 255, 0);
// In the tables, any pixel of alpha 0, whatever colour it carries.
const QColor kTransparent(Qt::transparent);

const QString kPilot = QStringLiteral(":/pilot.gif");
const QString kIsland = QStringLiteral(":/island.gif");
const QString kCloud = QStringLiteral(":/cloud.gif");
// The icon the window carries. The sizes drawn beside it are for the icon theme: the game does
// not load them.
const QString kIcon = QStringLiteral(":/icon.png");
// Each size here adds rows to every table that covers the icon, and needs both an icon-N.png and
// an icon-N.xpm in ASSETS_DIR. 32 is absent because kIcon is itself 32 by 32 and has rows of its
// own.
const QList<int> kDrawnIconSizes{16, 24, 48};

// ASSETS_DIR must be a string literal, since the compiler joins it to the file name: size 16 gives
// icon-16.png in that directory.
QString drawnIcon(int size) {
    return QStringLiteral(ASSETS_DIR "/icon-%1.png").arg(size);
}

QString iconRow(int size) {
    return QStringLiteral("icon %1x%1").arg(size);
}

// The picture as the game loads it, every pixel with its alpha.
QImage pixelsOf(const QString& path) {
    // One common format lets a palette picture be compared pixel by pixel with one stored another
    // way, and keeps transparency as alpha 0. A picture that fails to load stays null, which each
    // caller must check first: a null image has no rows, so a loop over its pixels would pass
    // without testing anything.
    const QImage loaded = toolkit::loadPicture(path);
    return loaded.isNull() ? loaded : loaded.convertToFormat(QImage::Format_ARGB32);
}

// Alpha is spelled out so that a message can tell apart two pixels of equal red, green and blue:
// opaque green reads (0,255,0,a=255). Each arg() fills the lowest marker left, so the order of the
// calls matters.
QString describe(QColor colour) {
    return QStringLiteral("(%1,%2,%3,a=%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

// Stops at the first exact match, alpha included. It does not serve to look for kTransparent,
// since a transparent pixel carrying another colour would not equal it.
bool shows(const QImage& picture, QColor colour) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

// QTest runs the slot whose name ends in _data first, then its namesake once for each row, with
// QFETCH reading the columns by name and type; a renamed column or slot must be changed in both
// places. No game is needed here, so the class derives from QObject directly.
class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void eachPictureHasItsSize_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("pilot") << kPilot << QSize(32, 32);
        QTest::newRow("island") << kIsland << QSize(32, 32);
        QTest::newRow("cloud") << kCloud << QSize(32, 24);
        QTest::newRow("icon") << kIcon << QSize(32, 32);
        for (int size : kDrawnIconSizes)
            QTest::newRow(qPrintable(iconRow(size))) << drawnIcon(size) << QSize(size, size);
    }
    void eachPictureHasItsSize() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage picture = toolkit::loadPicture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path + QStringLiteral(" did not load")));
        QCOMPARE(picture.size(), size);
    }

    // Whole colours of its own palette only: no pixel half transparent, and none transparent
    // where the picture has no background to show.
    void eachPictureHasOnlyItsOwnColours_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Colours>("allowed");
        QTest::addColumn<bool>("transparencyAllowed");
        QTest::newRow("pilot") << kPilot << Colours{kBlack, kGreen, kMaroon, kSky, kSkin} << true;
        QTest::newRow("island") << kIsland
                                << Colours{kBlack, kDarkGreen, kGreen, kMaroon, kOlive, kSea}
                                << true;
        // The cloud and the icons carry the sky as their own background, so a transparent pixel in
        // them is an error, while the pilot and the island let what lies behind them show.
        QTest::newRow("cloud") << kCloud << Colours{kBlack, kWhite, kGrey, kSky} << false;
        const Colours iconColours{kBlack, kGreen, kMaroon, kSky, kYellow};
        QTest::newRow("icon") << kIcon << iconColours << false;
        for (int size : kDrawnIconSizes)
            QTest::newRow(qPrintable(iconRow(size))) << drawnIcon(size) << iconColours << false;
    }
    void eachPictureHasOnlyItsOwnColours() {
        QFETCH(QString, path);
        QFETCH(Colours, allowed);
        QFETCH(bool, transparencyAllowed);
        const QImage picture = pixelsOf(path);
        QVERIFY(!picture.isNull());
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor colour = picture.pixelColor(x, y);
                const QString where =
                    QStringLiteral("pixel (%1,%2) is %3").arg(x).arg(y).arg(describe(colour));
                // Transparency is settled first, because the colour under alpha 0 means nothing
                // and must not reach the palette check.
                if (colour.alpha() == 0) {
                    QVERIFY2(transparencyAllowed,
                             qPrintable(where + QStringLiteral(": no transparency allowed")));
                    continue;
                }
                // What is left must be fully opaque: alpha 128 fails here with its own message,
                // where the palette check would only call it a foreign colour.
                QVERIFY2(colour.alpha() == 255,
                         qPrintable(where + QStringLiteral(": half transparent")));
                QVERIFY2(allowed.contains(colour),
                         qPrintable(where + QStringLiteral(": colour not in its palette")));
            }
        }
    }

    // The palette check above passes a picture that has lost a colour, even one painted in a
    // single colour; this asks for the reverse, at least one pixel of each colour listed.
    void eachPictureShowsEveryColourOfItsDrawing_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Colours>("required");
        // The sky's cyan is the pilot's goggles.
        QTest::newRow("pilot") << kPilot << Colours{kGreen, kMaroon, kSky, kSkin, kBlack};
        QTest::newRow("island") << kIsland << Colours{kDarkGreen, kMaroon, kOlive, kSea};
        QTest::newRow("cloud") << kCloud << Colours{kWhite, kGrey, kBlack, kSky};
        // The pilot's face and hands are yellow on the sky's cyan, in every size.
        const Colours iconColours{kYellow, kSky, kGreen, kMaroon, kBlack};
        QTest::newRow("icon") << kIcon << iconColours;
        for (int size : kDrawnIconSizes)
            QTest::newRow(qPrintable(iconRow(size))) << drawnIcon(size) << iconColours;
    }
    void eachPictureShowsEveryColourOfItsDrawing() {
        QFETCH(QString, path);
        QFETCH(Colours, required);
        const QImage picture = pixelsOf(path);
        QVERIFY(!picture.isNull());
        for (QColor colour : required)
            QVERIFY2(shows(picture, colour),
                     qPrintable(QStringLiteral("missing colour ") + describe(colour)));
    }

    // The last column and row are one less than the size: 31 for a width of 32, 23 for the cloud's
    // height of 24, size - 1 for the drawn icons.
    void cornersAreTransparentOrSky_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("pilot top-left") << kPilot << QPoint(0, 0) << kTransparent;
        QTest::newRow("pilot top-right") << kPilot << QPoint(31, 0) << kTransparent;
        QTest::newRow("pilot bottom-left") << kPilot << QPoint(0, 31) << kTransparent;
        QTest::newRow("pilot bottom-right") << kPilot << QPoint(31, 31) << kTransparent;
        // The island's bottom corners are among its rows of sea.
        QTest::newRow("island top-left") << kIsland << QPoint(0, 0) << kTransparent;
        QTest::newRow("island top-right") << kIsland << QPoint(31, 0) << kTransparent;
        QTest::newRow("cloud top-left") << kCloud << QPoint(0, 0) << kSky;
        QTest::newRow("cloud top-right") << kCloud << QPoint(31, 0) << kSky;
        QTest::newRow("cloud bottom-left") << kCloud << QPoint(0, 23) << kSky;
        QTest::newRow("cloud bottom-right") << kCloud << QPoint(31, 23) << kSky;
        QTest::newRow("icon top-left") << kIcon << QPoint(0, 0) << kSky;
        QTest::newRow("icon bottom-right") << kIcon << QPoint(31, 31) << kSky;
        for (int size : kDrawnIconSizes) {
            QTest::newRow(qPrintable(iconRow(size) + QStringLiteral(" top-left")))
                << drawnIcon(size) << QPoint(0, 0) << kSky;
            QTest::newRow(qPrintable(iconRow(size) + QStringLiteral(" bottom-right")))
                << drawnIcon(size) << QPoint(size - 1, size - 1) << kSky;
        }
    }
    void cornersAreTransparentOrSky() {
        QFETCH(QString, path);
        QFETCH(QPoint, corner);
        QFETCH(QColor, colour);
        const QImage picture = pixelsOf(path);
        QVERIFY(!picture.isNull());
        // pixelColor outside the image gives an invalid colour and a warning, so a picture too
        // small for the corner is stopped here.
        QVERIFY(picture.valid(corner));
        const QColor shown = picture.pixelColor(corner);
        // kTransparent stands for any pixel of alpha 0, so only the alpha is compared; == would
        // refuse a transparent pixel that carries white.
        if (colour.alpha() == 0)
            QVERIFY2(shown.alpha() == 0,
                     qPrintable(QStringLiteral("expected transparent, got ") + describe(shown)));
        else
            QVERIFY2(
                shown == colour,
                qPrintable(
                    QStringLiteral("expected %1, got %2").arg(describe(colour), describe(shown))));
    }

    // The balloons' strings meet at the pilot's top-left, so his raised fist must be there.
    void pilotHangsFromHisTopLeft() {
        // By the corner table (0, 0) itself is transparent; the fist is looked for two and three
        // pixels to its right in the top row.
        const QImage pilot = pixelsOf(kPilot);
        QVERIFY(!pilot.isNull());
        QVERIFY2(pilot.pixelColor(2, 0).alpha() == 255, "pixel (2,0) is not opaque");
        QVERIFY2(pilot.pixelColor(3, 0).alpha() == 255, "pixel (3,0) is not opaque");
    }

    void islandStandsInRowsOfSea() {
        const QImage island = pixelsOf(kIsland);
        QVERIFY(!island.isNull());
        // Rows 27 to 31 are the last five of the 32, and every pixel across them must be the one
        // blue.
        for (int y = 27; y < 32; ++y)
            for (int x = 0; x < island.width(); ++x)
                QVERIFY2(island.pixelColor(x, y) == kSea,
                         qPrintable(QStringLiteral("pixel (%1,%2) is %3, not sea blue")
                                        .arg(x)
                                        .arg(y)
                                        .arg(describe(island.pixelColor(x, y)))));
    }

    // Rows 25 and 26 lie over the sea band in the game: a hole there shows a notch of sky.
    void islandShoreHasNoHoles() {
        const QImage island = pixelsOf(kIsland);
        QVERIFY(!island.isNull());
        // Only opacity is asked here, not colour: these rows just above the sea may hold any
        // colour of the island.
        for (int y = 25; y <= 26; ++y)
            for (int x = 0; x < island.width(); ++x)
                QVERIFY2(island.pixelColor(x, y).alpha() == 255,
                         qPrintable(QStringLiteral("pixel (%1,%2) is not opaque").arg(x).arg(y)));
    }

    void iconIsAPaletteOfAtMostSixteenColours_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("icon") << kIcon;
        for (int size : kDrawnIconSizes)
            QTest::newRow(qPrintable(iconRow(size))) << drawnIcon(size);
    }
    void iconIsAPaletteOfAtMostSixteenColours() {
        QFETCH(QString, path);
        // The picture is taken as loaded, because pixelsOf would turn it into ARGB32, which has no
        // colour table and does have an alpha channel.
        const QImage icon = toolkit::loadPicture(path);
        QVERIFY(!icon.isNull());
        // colorCount() is 0 for an image without a colour table, so the lower bound is what proves
        // the icon a palette image.
        QVERIFY2(icon.colorCount() > 0 && icon.colorCount() <= 16,
                 qPrintable(QStringLiteral("%1 palette entries").arg(icon.colorCount())));
        // For a palette image hasAlphaChannel() is true as soon as one entry is not opaque, even
        // if no pixel uses it.
        QVERIFY(!icon.hasAlphaChannel());
    }

    // An edit to a drawing that was never converted fails here.
    void eachPictureIsItsDrawing_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("drawing");
        for (const char* name : {"pilot", "island", "cloud"})
            QTest::newRow(name) << QStringLiteral(":/%1.gif").arg(name)
                                << QStringLiteral(ASSETS_DIR "/%1.xpm").arg(name);
        QTest::newRow("icon") << kIcon << QStringLiteral(ASSETS_DIR "/icon.xpm");
        for (int size : kDrawnIconSizes)
            QTest::newRow(qPrintable(iconRow(size)))
                << drawnIcon(size) << QStringLiteral(ASSETS_DIR "/icon-%1.xpm").arg(size);
    }
    // Both sides go through the same loader and conversion, so the comparison is of pixels alone;
    // palette order and file format make no difference.
    void eachPictureIsItsDrawing() {
        QFETCH(QString, path);
        QFETCH(QString, drawing);
        const QImage picture = pixelsOf(path);
        const QImage drawn = pixelsOf(drawing);
        QVERIFY(!picture.isNull());
        QVERIFY2(!drawn.isNull(), qPrintable(drawing + QStringLiteral(" did not load")));
        // Equal sizes come first, since the loops take their bounds from one image and index both.
        QCOMPARE(picture.size(), drawn.size());
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor shown = picture.pixelColor(x, y);
                const QColor meant = drawn.pixelColor(x, y);
                // Transparent is transparent, whatever colour it carries.
                if (shown.alpha() == 0 && meant.alpha() == 0)
                    continue;
                // A pixel transparent on one side only gets this far and fails, as == takes alpha
                // into account.
                QVERIFY2(shown == meant, qPrintable(QStringLiteral("pixel (%1,%2) is %3, drawn %4")
                                                        .arg(x)
                                                        .arg(y)
                                                        .arg(describe(shown), describe(meant))));
            }
        }
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
