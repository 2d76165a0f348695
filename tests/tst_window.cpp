/*
 * Checks a shown game window through Qt Test: its frame and size, first state, control layout,
 * stacking and tab order, drawn scene and fonts. Every test reaches the window through `game`, and
 * many compare it with the constants in `layout`. Appearance is judged from pixels, taken either
 * by rendering a widget with grab() or from the screen. Two helpers stand apart from the class:
 * one tests whether a font can show a text, the other records window sizes during painting. Tests
 * with a matching `_data` function run once for each row it adds.
 */
#include "fixture.h"

#include <QFontInfo>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

namespace {

// Every glyph of `text` as the widget would lay it out, font fallback included, exists.
bool allGlyphsPresent(const QString& text, const QFont& font) {
    // The line is given no width, so the whole text stays on it and one createLine() is enough.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    // Text that falls back to other fonts comes as several runs, so all of them are walked. Glyph
    // index 0 is a font's "missing glyph" box.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 index : run.glyphIndexes()) {
            if (index == 0)
                return false;
            ++glyphs;
        }
    }
    // Counts one glyph for each UTF-16 unit, so text that was dropped fails as well. A surrogate
    // pair or a ligature would give fewer glyphs than units and return false; an empty text passes
    // with 0 == 0.
    return glyphs == text.size();
}

// Each size the window had while it or one of its controls painted.
class PaintedSizes : public QObject {
public:
    // A filter on the application sees the events of every widget, so the controls need no filters
    // of their own. QObject's destructor takes it off again when the test's local object goes.
    explicit PaintedSizes(QWidget& window) : window_(window) { qApp->installEventFilter(this); }

    QList<QSize> sizes;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(target);
        // window() gives the top-level widget, and for the window that is itself, so one test
        // covers it and its controls. The size is noted before the paint is delivered.
        if (event->type() == QEvent::Paint && widget && widget->window() == &window_)
            sizes.append(window_.size());
        // Returning false lets the event go on; true would swallow the paints being watched.
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

class WindowTest : public GameTest {
    Q_OBJECT

private slots:
    void isAFixedWindowWithCaptionAndIcon() {
        QCOMPARE(game->windowTitle(), QStringLiteral("ピロナ2"));
        QCOMPARE(game->size(), kClientArea);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(game->minimumSize(), game->maximumSize());
        const Qt::WindowFlags flags = game->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // A missing icon would give an empty pixmap, and one with only smaller images a smaller
        // pixmap, since QIcon doesn't scale up.
        QCOMPARE(game->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    }

    // A compositor's configure resizes the platform window, past the widget's fixed size: the
    // window takes its own size back, and shows its whole scene again, sea and START included.
    // It paints nothing at the other size, where Qt would keep a buffer of that size.
    void keepsItsSizeWhenTheCompositorShrinksIt() {
        // Must be in place before the resize, or a paint at the wrong size could go unrecorded.
        const PaintedSizes painted(*game);
        game->windowHandle()->resize(160, 154);
        QTRY_COMPARE(game->windowHandle()->size(), kClientArea);
        // Without a recorded paint the loop below would pass having checked nothing.
        QTRY_VERIFY(!painted.sizes.isEmpty());
        for (const QSize& size : painted.sizes)
            QCOMPARE(size, kClientArea);
        QCOMPARE(game->size(), kClientArea);
        QTRY_COMPARE(shownOnScreen(*game).size(), kClientArea);
        const QImage scene = shownOnScreen(*game);
        QCOMPARE(scene.pixelColor(310, 212), kSea);
        QCOMPARE(scene.pixelColor(5, 274), kSea);
        QCOMPARE(game->childAt(middleOf(layout::kStart)), as(game->Command6));
    }

    void loadSetsTheFirstState() {
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(game->balloonSize[k], 400);
        QCOMPARE(game->tickInterval, 100);
        // QCOMPARE treats doubles as equal when they are merely close, hence the wrapper on both
        // sides.
        QCOMPARE(Exactly{game->distance}, Exactly{0.0});
        QCOMPARE(game->cloudLeft, 1);
        QCOMPARE(game->islandLeft, 1);
        QCOMPARE(game->setupIndex, 6);
        QCOMPARE(game->Timer1.interval(), 0);
        QVERIFY(game->Timer1.enabled());
    }

    void controlsStandAtTheirPlaces_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Command6") << QStringLiteral("Command6") << rectOf(layout::kStart)
                                  << QStringLiteral("START");
        QTest::newRow("Picture1") << QStringLiteral("Picture1") << rectOf(layout::kPilot)
                                  << QStringLiteral("");
        // The pumps' array counts from 0 and the buttons from 1, so Command5 stands at kPumps[4].
        QTest::newRow("Command5") << QStringLiteral("Command5") << rectOf(layout::kPumps[4])
                                  << QStringLiteral("空気入れ５");
        QTest::newRow("Command4") << QStringLiteral("Command4") << rectOf(layout::kPumps[3])
                                  << QStringLiteral("空気入れ４");
        QTest::newRow("Command3") << QStringLiteral("Command3") << rectOf(layout::kPumps[2])
                                  << QStringLiteral("空気入れ３");
        QTest::newRow("Command2") << QStringLiteral("Command2") << rectOf(layout::kPumps[1])
                                  << QStringLiteral("空気入れ２");
        QTest::newRow("Command1") << QStringLiteral("Command1") << rectOf(layout::kPumps[0])
                                  << QStringLiteral("空気入れ１");
        QTest::newRow("Picture3") << QStringLiteral("Picture3") << rectOf(layout::kIsland)
                                  << QStringLiteral("");
        QTest::newRow("Picture2") << QStringLiteral("Picture2") << rectOf(layout::kCloud)
                                  << QStringLiteral("");
        QTest::newRow("Label1") << QStringLiteral("Label1") << rectOf(layout::kLabel)
                                << QStringLiteral("0m");
    }
    void controlsStandAtTheirPlaces() {
        QFETCH(QString, control);
        QFETCH(QRect, pixels);
        QFETCH(QString, caption);
        QWidget* widget = named(control);
        QCOMPARE(widget->geometry(), pixels);
        // isVisible() stays true for a control covered by another, so pumps lying under START pass
        // too.
        QVERIFY(widget->isVisible());
        // Captions are compared only for buttons and for labels without a picture. The empty
        // caption in a picture's row is therefore a placeholder.
        if (auto* button = qobject_cast<QPushButton*>(widget))
            QCOMPARE(button->text(), caption);
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull())
            QCOMPARE(label->text(), caption);
    }

    void picturesAreShownAtTheirOwnSize() {
        QCOMPARE(game->Picture1.pixmap().size(), QSize(32, 32));
        QCOMPARE(game->Picture3.pixmap().size(), QSize(32, 32));
        QCOMPARE(game->Picture2.pixmap().size(), QSize(32, 24));
    }

    // What lies on top where controls overlap.
    void controlsOverlapInTheirStackingOrder_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("top");
        QTest::newRow("START over pump 1")
            << middleOf(layout::kPumps[0]) << QStringLiteral("Command6");
        QTest::newRow("START over pump 3")
            << middleOf(layout::kPumps[2]) << QStringLiteral("Command6");
        QTest::newRow("START over pump 5")
            << middleOf(layout::kPumps[4]) << QStringLiteral("Command6");
        QTest::newRow("sky is canvas") << QPoint(5, 5) << QStringLiteral("canvas");
        QTest::newRow("label") << QPoint(300, 150) << QStringLiteral("Label1");
    }
    void controlsOverlapInTheirStackingOrder() {
        QFETCH(QPoint, point);
        QFETCH(QString, top);
        QCOMPARE(game->childAt(point), named(top));
    }

    void pilotLiesAbovePumpsAndPicturesBelowThem() {
        // Qt keeps child widgets in stacking order, lowest first, so a smaller index lies further
        // down.
        const QObjectList& order = game->children();
        auto at = [&](QWidget& w) { return order.indexOf(&w); };
        QVERIFY(at(game->canvas) < at(game->Label1));
        QVERIFY(at(game->Label1) < at(game->Picture2));
        QVERIFY(at(game->Picture2) < at(game->Picture3));
        QVERIFY(at(game->Picture3) < at(game->Command1));
        QVERIFY(at(game->Command5) < at(game->Picture1));
        QVERIFY(at(game->Picture1) < at(game->Command6));
        // Down in front of pump 3.
        game->Picture1.moveInTwips(2160, 3300);
        const QPoint pump3 = middleOf(layout::kPumps[2]);
        QCOMPARE(game->childAt(pump3), as(game->Command6));
        // childAt() passes over hidden widgets, so with START gone the next one down at the same
        // point shows up.
        game->Command6.setVisible(false);
        QCOMPARE(game->childAt(pump3), as(game->Picture1));
    }

    void tabOrderFollowsTheLayout() {
        const QList<QWidget*> expected = {
            as(game->Picture2), as(game->Picture3), as(game->Command1),
            as(game->Command2), as(game->Command3), as(game->Command4),
            as(game->Command5), as(game->Picture1), as(game->Command6)};
        // Also guards the loop: with no focus widget the test ends here, before a key is sent to a
        // null pointer.
        QCOMPARE(QApplication::focusWidget(), expected.front());
        for (int i = 1; i <= expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // The modulo closes the ring: with nine controls, the ninth Tab gives 9 % 9 = 0 and
            // must return to Picture2.
            QCOMPARE(QApplication::focusWidget(), expected.at(i % expected.size()));
        }
        QCOMPARE(game->Label1.focusPolicy(), Qt::NoFocus);
    }

    void coveredPumpsCanBePressedFromTheKeyboard() {
        game->Command2.setFocus();
        // A key goes straight to the widget, with no search for what lies on top as a mouse click
        // needs. One press takes the balloon from its first 400 to 440.
        QTest::keyClick(&game->Command2, Qt::Key_Space);
        QCOMPARE(game->balloonSize[2], 440);
    }

    void sceneBeforeStartIsSkySeaAndStrings() {
        const QImage scene = game->grab().toImage();
        QCOMPARE(scene.pixelColor(5, 5), kSky);
        // The two sides of the shoreline: the last row of sky, then the first row of sea.
        QCOMPARE(scene.pixelColor(5, layout::kSeaTop - 1), kSky);
        QCOMPARE(scene.pixelColor(5, layout::kSeaTop), kSea);
        QCOMPARE(scene.pixelColor(310, 212), kSea);
        QCOMPARE(scene.pixelColor(310, 274), kSea);
        // The five strings, from the foot of each full balloon to the top of the pilot.
        for (int k = 1; k <= 5; ++k)
            for (double t : {0.02, 0.5, 0.98})
                QVERIFY2(whiteNear(scene, alongString(k, t).toPoint()),
                         qPrintable(QStringLiteral("string %1 at %2").arg(k).arg(t)));
        // No balloon yet: the sky shows where they will hang.
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(scene.pixelColor(balloonCentrePixel(k)), kSky);
    }

    void labelUsesTheJapaneseFontAtItsSize() {
        // QFontInfo tells the font really in use, where QFont would only repeat the one asked for.
        // A substituted font thus fails here.
        const QFontInfo info(game->Label1.font());
        QCOMPARE(info.family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(info.pixelSize(), 35);
        // The mask drops the vertical alignment bits, which may be anything.
        QCOMPARE(game->Label1.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        const QImage label = game->Label1.grab().toImage();
        QCOMPARE(label.pixelColor(1, 1), kSky);
    }

    void everyCaptionHasItsGlyphs() {
        for (QPushButton* button : game->findChildren<QPushButton*>())
            QVERIFY2(allGlyphsPresent(button->text(), button->font()), qPrintable(button->text()));
        QVERIFY(allGlyphsPresent(game->Label1.text(), game->Label1.font()));
        // This text belongs to no button or label, so it is spelled out and tried in the canvas's
        // font.
        QVERIFY(allGlyphsPresent(QStringLiteral("PUSHU-"), game->canvas.font()));
        QVERIFY(allGlyphsPresent(game->windowTitle(), game->font()));
    }

    void pumpCaptionsAreWrappedInsideTheirButtons() {
        game->Command6.setVisible(false);
        const QImage button = game->Command1.grab().toImage();
        // Rows holding at least one dark pixel. Three columns are left out at each side, so that
        // dark side edges don't mark every row as text.
        QSet<int> inkRows;
        for (int y = 0; y < button.height(); ++y)
            for (int x = 3; x < button.width() - 3; ++x)
                if (button.pixelColor(x, y).lightness() < 100)
                    inkRows.insert(y);
        // Two lines of text: ink in both halves of the button.
        QVERIFY(std::any_of(inkRows.begin(), inkRows.end(), [](int y) { return y < 28; }));
        QVERIFY(std::any_of(inkRows.begin(), inkRows.end(), [](int y) { return y > 29; }));
        // And nothing else: the caption on one line besides would fill the space between them.
        int lines = 0;
        // Counts the rows where ink begins: inked, with none just above. Ink in rows 10 to 18 and
        // 32 to 40 would count at 10 and 32, giving 2. At y = 0 the lookup of -1 finds nothing, so
        // ink there counts as a beginning.
        for (int y = 0; y < button.height(); ++y)
            lines += inkRows.contains(y) && !inkRows.contains(y - 1);
        QCOMPARE(lines, 2);
    }

    // The captions are drawn in the buttons' text colour, whatever the desktop's style makes it.
    void captionsAreInTheButtonsTextColour() {
        // Only exact matches count below, so the blended edges of smoothed letters add nothing.
        const QColor ink(255, 0, 0);
        QPalette palette = game->Command6.palette();
        palette.setColor(QPalette::ButtonText, ink);
        game->Command6.setPalette(palette);
        const QImage button = game->Command6.grab().toImage();
        int inked = 0;
        for (int y = 0; y < button.height(); ++y)
            for (int x = 0; x < button.width(); ++x)
                inked += button.pixelColor(x, y) == ink;
        QVERIFY2(inked > 10, qPrintable(QString::number(inked)));
    }

private:
    // Upcasts a control to QWidget*, because QCOMPARE needs both sides to have the same type.
    static QWidget* as(QWidget& widget) { return &widget; }

    // A control by its objectName; the canvas, which is not one of the controls, by "canvas".
    QWidget* named(const QString& name) const {
        if (name == QStringLiteral("canvas"))
            return &game->canvas;
        auto* control = game->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        // qFatal() ends the program, so callers can use the result without testing for null.
        if (!control)
            qFatal("no control named %s", qPrintable(name));
        return control;
    }
};

// Supplies main() with a QApplication, which widgets and the filter on qApp need. The moc output
// follows because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
