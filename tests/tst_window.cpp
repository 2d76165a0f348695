#include "game/pomaru.h"
#include "scriptedservices.h"

#include <QFontInfo>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

namespace {

const QColor kSky(0, 255, 255);
const QColor kSea(0, 0, 255);
const QColor kWhite(255, 255, 255);

// Every glyph of `text` as the widget would lay it out, font fallback included, exists.
bool allGlyphsPresent(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 index : run.glyphIndexes()) {
            if (index == 0)
                return false;
            ++glyphs;
        }
    }
    return glyphs == text.size();
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window = std::make_unique<pomaru>(services);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void isAFixedWindowWithCaptionAndIcon() {
        QCOMPARE(window->windowTitle(), QStringLiteral("ピロナ2"));
        QCOMPARE(window->size(), QSize(314, 275));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    }

    void loadSetsTheFirstState() {
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(window->balloonSize[k], 400);
        QCOMPARE(window->tickInterval, 100);
        QCOMPARE(window->distance, 0.0);
        QCOMPARE(window->cloudLeft, 1);
        QCOMPARE(window->islandLeft, 1);
        QCOMPARE(window->setupIndex, 6);
        QCOMPARE(window->Timer1.interval(), 0);
        QVERIFY(window->Timer1.enabled());
    }

    void controlsStandAtTheirPlaces_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Command6") << QStringLiteral("Command6") << QRect(32, 216, 273, 57)
                                  << QStringLiteral("START");
        QTest::newRow("Picture1") << QStringLiteral("Picture1") << QRect(144, 127, 32, 32)
                                  << QStringLiteral("");
        QTest::newRow("Command5") << QStringLiteral("Command5") << QRect(247, 216, 40, 57)
                                  << QStringLiteral("空気入れ５");
        QTest::newRow("Command4") << QStringLiteral("Command4") << QRect(193, 216, 40, 57)
                                  << QStringLiteral("空気入れ４");
        QTest::newRow("Command3") << QStringLiteral("Command3") << QRect(140, 216, 40, 57)
                                  << QStringLiteral("空気入れ３");
        QTest::newRow("Command2") << QStringLiteral("Command2") << QRect(87, 216, 40, 57)
                                  << QStringLiteral("空気入れ２");
        QTest::newRow("Command1") << QStringLiteral("Command1") << QRect(33, 216, 40, 57)
                                  << QStringLiteral("空気入れ１");
        QTest::newRow("Picture3") << QStringLiteral("Picture3") << QRect(56, 175, 32, 32)
                                  << QStringLiteral("");
        QTest::newRow("Picture2") << QStringLiteral("Picture2") << QRect(40, 80, 32, 24)
                                  << QStringLiteral("");
        QTest::newRow("Label1") << QStringLiteral("Label1") << QRect(224, 128, 87, 40)
                                << QStringLiteral("0m");
    }
    void controlsStandAtTheirPlaces() {
        QFETCH(QString, control);
        QFETCH(QRect, pixels);
        QFETCH(QString, caption);
        QWidget* widget = named(control);
        QCOMPARE(widget->geometry(), pixels);
        QVERIFY(widget->isVisible());
        if (auto* button = qobject_cast<QPushButton*>(widget))
            QCOMPARE(button->text(), caption);
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull())
            QCOMPARE(label->text(), caption);
    }

    void picturesAreShownAtTheirOwnSize() {
        QCOMPARE(window->Picture1.pixmap().size(), QSize(32, 32));
        QCOMPARE(window->Picture3.pixmap().size(), QSize(32, 32));
        QCOMPARE(window->Picture2.pixmap().size(), QSize(32, 24));
    }

    // What lies on top where controls overlap.
    void stackingOrder_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("top");
        QTest::newRow("START over pump 1") << QPoint(50, 240) << QStringLiteral("Command6");
        QTest::newRow("START over pump 3") << QPoint(160, 240) << QStringLiteral("Command6");
        QTest::newRow("START over pump 5") << QPoint(265, 240) << QStringLiteral("Command6");
        QTest::newRow("sky is canvas") << QPoint(5, 5) << QStringLiteral("canvas");
        QTest::newRow("label") << QPoint(300, 150) << QStringLiteral("Label1");
    }
    void stackingOrder() {
        QFETCH(QPoint, point);
        QFETCH(QString, top);
        QCOMPARE(window->childAt(point), named(top));
    }

    void pilotLiesAbovePumpsAndPicturesBelowThem() {
        const QObjectList& order = window->children();
        auto at = [&](QWidget& w) { return order.indexOf(&w); };
        QVERIFY(at(window->canvas) < at(window->Label1));
        QVERIFY(at(window->Label1) < at(window->Picture2));
        QVERIFY(at(window->Picture2) < at(window->Picture3));
        QVERIFY(at(window->Picture3) < at(window->Command1));
        QVERIFY(at(window->Command5) < at(window->Picture1));
        QVERIFY(at(window->Picture1) < at(window->Command6));
        window->Picture1.move(2160, 3300);
        QCOMPARE(window->childAt(160, 230), as(window->Command6));
        window->Command6.setVisible(false);
        QCOMPARE(window->childAt(160, 230), as(window->Picture1));
    }

    void tabOrderFollowsTheLayout() {
        const QList<QWidget*> expected = {
            as(window->Picture2), as(window->Picture3), as(window->Command1),
            as(window->Command2), as(window->Command3), as(window->Command4),
            as(window->Command5), as(window->Picture1), as(window->Command6)};
        QCOMPARE(QApplication::focusWidget(), expected.front());
        for (int i = 1; i <= expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected.at(i % expected.size()));
        }
        QCOMPARE(window->Label1.focusPolicy(), Qt::NoFocus);
    }

    void coveredPumpsCanBePressedFromTheKeyboard() {
        window->Command2.setFocus();
        QTest::keyClick(&window->Command2, Qt::Key_Space);
        QCOMPARE(window->balloonSize[2], 440);
    }

    void sceneBeforeStart() {
        const QImage scene = window->grab().toImage();
        QCOMPARE(scene.pixelColor(5, 5), kSky);
        QCOMPARE(scene.pixelColor(5, 199), kSky);
        QCOMPARE(scene.pixelColor(5, 200), kSea);
        QCOMPARE(scene.pixelColor(310, 212), kSea);
        QCOMPARE(scene.pixelColor(310, 274), kSea);
        // The five strings, from the foot of each full balloon to the top of the pilot.
        for (int k = 1; k <= 5; ++k) {
            const QPointF from(800 * k / 15.0, 60), to(2200 / 15.0, 1900 / 15.0 - 1);
            for (double t : {0.02, 0.5, 0.98}) {
                const QPointF p = from + (to - from) * t;
                QVERIFY2(whiteNear(scene, p.toPoint()),
                         qPrintable(QStringLiteral("string %1 at %2").arg(k).arg(t)));
            }
        }
        // No balloon yet: the sky shows where they will hang.
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(scene.pixelColor(qRound(800 * k / 15.0), 33), kSky);
    }

    void labelUsesTheJapaneseFontAtItsSize() {
        const QFontInfo info(window->Label1.font());
        QCOMPARE(info.family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(info.pixelSize(), 35);
        QCOMPARE(window->Label1.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        const QImage label = window->Label1.grab().toImage();
        QCOMPARE(label.pixelColor(1, 1), kSky);
    }

    void everyCaptionHasItsGlyphs() {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            QVERIFY2(allGlyphsPresent(button->text(), button->font()), qPrintable(button->text()));
        QVERIFY(allGlyphsPresent(window->Label1.text(), window->Label1.font()));
        QVERIFY(allGlyphsPresent(QStringLiteral("PUSHU-"), window->canvas.font()));
        QVERIFY(allGlyphsPresent(window->windowTitle(), window->font()));
    }

    void pumpCaptionsAreWrappedInsideTheirButtons() {
        window->Command6.setVisible(false);
        const QImage button = window->Command1.grab().toImage();
        QSet<int> inkRows;
        for (int y = 0; y < button.height(); ++y)
            for (int x = 3; x < button.width() - 3; ++x)
                if (button.pixelColor(x, y).lightness() < 100)
                    inkRows.insert(y);
        // Two lines of text: ink in both halves of the button.
        QVERIFY(std::any_of(inkRows.begin(), inkRows.end(), [](int y) { return y < 28; }));
        QVERIFY(std::any_of(inkRows.begin(), inkRows.end(), [](int y) { return y > 29; }));
    }

private:
    static QWidget* as(QWidget& widget) { return &widget; }

    QWidget* named(const QString& name) const {
        const std::map<QString, QWidget*> controls = {
            {"canvas", &window->canvas},     {"Label1", &window->Label1},
            {"Picture1", &window->Picture1}, {"Picture2", &window->Picture2},
            {"Picture3", &window->Picture3}, {"Command1", &window->Command1},
            {"Command2", &window->Command2}, {"Command3", &window->Command3},
            {"Command4", &window->Command4}, {"Command5", &window->Command5},
            {"Command6", &window->Command6}};
        return controls.at(name);
    }

    static bool whiteNear(const QImage& image, QPoint p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.pixelColor(p + QPoint(dx, dy)) == kWhite)
                    return true;
        return false;
    }

    ScriptedServices services;
    std::unique_ptr<pomaru> window;
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
