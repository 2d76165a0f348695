// The distance label over a long flight: it shows the whole number however far the pilot has
// flown, widening to its left into the open sky but never into the pilot's column.

#include "fixture.h"

#include <QFontInfo>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// The label's place in the layout, and the end of the pilot's column, which it must leave free.
constexpr int kRightEdge = layout::kLabel.left + layout::kLabel.width;
constexpr int kTop = layout::kLabel.top;
constexpr int kHeight = layout::kLabel.height;
constexpr int kLayoutWidth = layout::kLabel.width;
constexpr int kPilotColumnEnd = layout::kPilot.left + layout::kPilot.width;

// The runs of columns holding ink, left to right: one for each character of a text whose
// characters stand apart.
int inkRuns(const QImage& image) {
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        bool inked = false;
        for (int y = 0; y < image.height() && !inked; ++y)
            inked = isInk(image.pixelColor(x, y));
        runs += inked && !inRun;
        inRun = inked;
    }
    return runs;
}

// The text as a plain painter draws it in this font, right-aligned at the label's right edge
// and free to run as far left as it needs: a whole scene's width of sky.
QImage drawnPlainly(const QString& text, const QFont& font, QColor ink, QSize scene) {
    QImage image(scene, QImage::Format_RGB32);
    image.fill(kSky);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(0, kTop, kRightEdge, kHeight), Qt::AlignRight | Qt::AlignTop, text);
    return image;
}

// The text as a plain painter draws it right-aligned in a place of the scene, at a device pixel
// ratio. The painter stands at the place's corner, as a widget's does: Qt rounds the points of
// a large glyph's outline from the glyph's place in the painter's own pixels, so a text drawn
// from the scene's corner may differ from the same text drawn from the place's by a level or
// two here and there.
QImage drawnPlainlyIn(QRect place, const QString& text, const QFont& font, QColor ink, QSize scene,
                      qreal ratio) {
    QImage image((QSizeF(scene) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kSky);
    QPainter p(&image);
    p.translate(place.topLeft());
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(QPoint(0, 0), place.size()), Qt::AlignRight | Qt::AlignTop, text);
    return image;
}

} // namespace

class LabelTest : public GameTest {
    Q_OBJECT

private slots:
    void init() {
        GameTest::init();
        game->Command6_Click();
    }

    void showsTheWholeDistance_data() {
        QTest::addColumn<int>("metres");
        QTest::addColumn<bool>("inTheLayoutWidth");
        QTest::addColumn<bool>("inTheLabelsOwnSpacing");
        QTest::newRow("99 m") << 99 << true << true;
        QTest::newRow("100 m") << 100 << false << true;
        QTest::newRow("999 m") << 999 << false << true;
        QTest::newRow("1000 m") << 1000 << false << true;
        QTest::newRow("9999 m") << 9999 << false << true;
        QTest::newRow("99999 m") << 99999 << false << false;
    }
    void showsTheWholeDistance() {
        QFETCH(int, metres);
        QFETCH(bool, inTheLayoutWidth);
        QFETCH(bool, inTheLabelsOwnSpacing);
        const QFont face = game->Label1.font();
        flyTo(metres);
        const QString text = QString::number(metres) + QStringLiteral("m");
        QCOMPARE(game->Label1.text(), text);

        const QRect place = game->Label1.geometry();
        const QFont font = game->Label1.font();

        // Every pixel of the text, drawn where it would run unclipped, is inside the label and
        // shown there as drawn; around it the label is sky.
        const QImage label = game->Label1.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage plain = drawnPlainly(
            text, font, game->Label1.palette().color(QPalette::WindowText), game->size());
        const QRect plainInk = inkOf(plain);
        QVERIFY2(place.adjusted(1, 0, 0, 0).contains(plainInk),
                 qPrintable(QStringLiteral("ink from %1 to %2 in a label from %3 to %4")
                                .arg(plainInk.left())
                                .arg(plainInk.right())
                                .arg(place.left())
                                .arg(place.right())));
        expectShownAsDrawnPlainly(text);
        QCOMPARE(label.pixelColor(0, 0), kSky);
        QCOMPARE(inkRuns(label), text.size());

        QCOMPARE(place.x() + place.width(), kRightEdge);
        QCOMPARE(place.top(), kTop);
        QCOMPARE(place.height(), kHeight);
        QVERIFY2(place.left() >= kPilotColumnEnd, qPrintable(QString::number(place.left())));
        if (inTheLayoutWidth)
            QCOMPARE(place.width(), kLayoutWidth);
        else
            QVERIFY(place.width() > kLayoutWidth);

        QCOMPARE(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(font.pixelSize(), 35);
        if (inTheLabelsOwnSpacing)
            QCOMPARE(font, face);
        else
            QVERIFY(font.letterSpacing() < 0);
    }

    // Unreachable in any game, but still never into the pilot's column.
    void neverReachesThePilotsColumn() {
        flyTo(9999999);
        QCOMPARE(game->Label1.text(), QStringLiteral("9999999m"));
        QCOMPARE(game->Label1.geometry().left(), kPilotColumnEnd);
        QCOMPARE(game->Label1.geometry().right() + 1, kRightEdge);
        QVERIFY(QFontMetrics(game->Label1.font()).horizontalAdvance(game->Label1.text()) <=
                kRightEdge - kPilotColumnEnd);
    }

    // A flight on and on: each caption is measured in the label's own face, not in the closer
    // setting an earlier one needed, and set no closer than it must be to fit: at most a pixel
    // a letter.
    void eachCaptionIsSetOnlyAsCloseAsItMustBe() {
        const QFont face = game->Label1.font();
        const int room = kRightEdge - kPilotColumnEnd;
        for (int metres : {9999, 99999, 100000, 999999, 1000000, 9999999}) {
            flyTo(metres);
            const QString text = QString::number(metres) + QStringLiteral("m");
            QCOMPARE(game->Label1.text(), text);
            const int own = QFontMetrics(face).horizontalAdvance(text);
            const int shown = QFontMetrics(game->Label1.font()).horizontalAdvance(text);
            if (own <= room) {
                QCOMPARE(game->Label1.font(), face);
                continue;
            }
            QVERIFY2(shown <= room && shown >= room - text.size(),
                     qPrintable(QStringLiteral("%1 is %2 pixels wide in a room of %3")
                                    .arg(text)
                                    .arg(shown)
                                    .arg(room)));
        }
    }

    // Caption after caption of a flight, each digit in turn in each place, the label widening
    // and its letters set closer as the number grows: each caption is shown as drawn plainly,
    // not as the label drew the one before or a digit elsewhere.
    void showsEveryCaptionOfAFlightAsDrawnPlainly_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("the first metres") << 0 << 130;
        QTest::newRow("past a thousand") << 985 << 1015;
        QTest::newRow("past ten thousand") << 9985 << 10015;
        QTest::newRow("set closer") << 99985 << 100015;
        QTest::newRow("set closer still") << 999985 << 1000015;
    }
    void showsEveryCaptionOfAFlightAsDrawnPlainly() {
        QFETCH(int, from);
        QFETCH(int, to);
        for (int metres = from; metres <= to; ++metres) {
            flyTo(metres);
            const QString text = QString::number(metres) + QStringLiteral("m");
            QCOMPARE(game->Label1.text(), text);
            expectShownAsDrawnPlainly(text);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(text));
        }
    }

    // A new game starts from "0m" in the same label: captions shown before are shown again as
    // drawn plainly, whatever came between.
    void showsACaptionAgainAsDrawnPlainly() {
        const QStringList captions{QStringLiteral("7m"),  QStringLiteral("78m"),
                                   QStringLiteral("7m"),  QStringLiteral("87m"),
                                   QStringLiteral("78m"), QStringLiteral("7m")};
        for (const QString& caption : captions) {
            game->Label1.setCaption(caption);
            expectShownAsDrawnPlainly(caption);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(caption));
        }
    }

    // Text drawn at a device pixel ratio of 1 in the label's face comes from Qt's glyph cache,
    // and Qt 6.4 loads the next outline in that face shifted as the last glyph it cached was.
    // Each caption is shown as drawn plainly after text at each subpixel place, glyphs shown
    // before another such text among them.
    void showsCaptionsAsDrawnPlainlyAfterTextFromQtsGlyphCache() {
        for (int eighths = 0; eighths < 8; ++eighths) {
            QImage elsewhere(500, 50, QImage::Format_RGB32);
            QPainter p(&elsewhere);
            p.setFont(game->Label1.font());
            p.drawText(QPointF(eighths / 8.0, 40), QStringLiteral("0123456789m"));
            p.end();
            for (int metres = 1; metres <= 10; ++metres) {
                const QString caption = QString::number(metres % 10) + QStringLiteral("m");
                game->Label1.setCaption(caption);
                expectShownAsDrawnPlainly(caption);
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(
                        QStringLiteral("%1 after text at %2/8").arg(caption).arg(eighths)));
            }
        }
    }

    // The label never narrows in a game; if it did, the sky it covered would show again.
    void narrowingShowsTheCanvasAgain() {
        flyTo(99999);
        QCoreApplication::processEvents();
        game->Label1.setCaption(QStringLiteral("12m"));
        QCoreApplication::processEvents();
        QCOMPARE(game->Label1.geometry(),
                 QRect(kRightEdge - kLayoutWidth, kTop, kLayoutWidth, kHeight));
        const QImage screen = shownOnScreen(*game);
        QVERIFY(!screen.isNull());
        const QImage& canvas = game->canvas.image();
        const QRect uncovered = devicePixelsInside(
            QRect(kPilotColumnEnd, kTop, kRightEdge - kLayoutWidth - kPilotColumnEnd, kHeight));
        for (int y = uncovered.top(); y <= uncovered.bottom(); ++y)
            for (int x = uncovered.left(); x <= uncovered.right(); ++x)
                QVERIFY2(screen.pixel(x, y) == canvas.pixel(x, y) &&
                             canvas.pixelColor(x, y) == kSky,
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }

private:
    // What the window shows of the label at the screen's ratio is the text as a plain painter
    // draws it there: each device pixel wholly inside the label.
    void expectShownAsDrawnPlainly(const QString& text) {
        QCoreApplication::processEvents();
        const QRect inside = devicePixelsInside(game->Label1.geometry());
        const QImage screen = shownOnScreen(*game);
        QVERIFY(!screen.isNull());
        const QImage plain = drawnPlainlyIn(game->Label1.geometry(), text, game->Label1.font(),
                                            game->Label1.palette().color(QPalette::WindowText),
                                            game->size(), game->devicePixelRatio());
        QCOMPARE(screen.copy(inside), plain.copy(inside).convertToFormat(QImage::Format_RGB32));
    }

    // The device pixels wholly inside a rectangle of the window.
    QRect devicePixelsInside(const QRect& rect) const {
        const qreal ratio = game->devicePixelRatio();
        return QRect(QPoint(std::ceil(rect.left() * ratio), std::ceil(rect.top() * ratio)),
                     QPoint(std::floor((rect.right() + 1) * ratio) - 1,
                            std::floor((rect.bottom() + 1) * ratio) - 1));
    }

    // One tick brings the distance to this many whole metres.
    void flyTo(int metres) {
        game->distance = metres - 0.1;
        tickKeepingBalloonsFull(*game, 1);
    }
};

QTEST_MAIN(LabelTest)
#include "tst_label.moc"
