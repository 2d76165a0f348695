// Two screens side by side, "L" of one device pixel to the window pixel and "R" of two, and the
// window moved between them while it draws: on each it is the layout's size and shows exactly
// what it would show had it been on that screen from the start.

#include "fixture.h"
#include "toolkit/canvas.h"
#include "toolkit/window.h"

#include <QPainter>
#include <QScreen>
#include <QTest>

#include <functional>

using toolkit::Canvas;

namespace {

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

QString otherScreen(const QString& name) {
    return name == QLatin1String("L") ? QStringLiteral("R") : QStringLiteral("L");
}

// Moves the window onto the screen, as a player drags it there, and waits until that is its
// screen: a shown window hears of its new screen from the platform, after the move.
void moveTo(QWidget& window, const QString& screen) {
    const QScreen* target = screenNamed(screen);
    window.move(target->geometry().topLeft() + QPoint(20, 20));
    QTRY_VERIFY2(window.screen() == target, qPrintable(QStringLiteral("not moved to ") + screen));
}

// What the window shows once it has painted what is pending.
QImage shownBy(QWidget& window) {
    QCoreApplication::sendPostedEvents();
    return shownOnScreen(window);
}

// Steps of drawing like a game's: the sea and the strings, balloons filled and shrinking, one
// outlined, a text written over them.
const QList<std::function<void(Canvas&)>>& drawing() {
    static const QList<std::function<void(Canvas&)>> steps{
        [](Canvas& c) {
            c.setFillStyle(Canvas::FillStyle::Solid);
            c.filledBox({0, 3000}, {6000, 5000}, Qt::blue);
        },
        [](Canvas& c) {
            for (int k = 1; k <= 5; ++k)
                c.line({800 * k, 900}, {2200, 1900}, Qt::white);
            c.setDrawWidth(2);
        },
        [](Canvas& c) {
            for (int k = 1; k <= 5; ++k) {
                c.setFillColor(QColor::fromHsv(60 * k, 255, 255));
                c.circle({800 * k, 500}, 400, kSky);
            }
        },
        [](Canvas& c) {
            for (int k = 1; k <= 5; ++k)
                c.circle({800 * k, 500}, 400 - 37 * k, kSky);
        },
        [](Canvas& c) {
            c.setFillStyle(Canvas::FillStyle::Transparent);
            c.circle({2400, 2400}, 333, Qt::red);
        },
        [](Canvas& c) {
            c.setCurrentX(1200);
            c.print(QStringLiteral("PUSHU-"));
        },
    };
    return steps;
}

// A window holding nothing but a canvas.
struct CanvasWindow {
    explicit CanvasWindow(const QString& screen) : canvas(new Canvas(&window, kClientTwips, kSky)) {
        moveTo(window, screen);
    }
    toolkit::Window window{kClientTwips, QStringLiteral("ピロナ2"), QStringLiteral(":/icon.png")};
    Canvas* canvas;
};

// A window pixel of the picture: one colour over its whole block of device pixels.
bool isUniformBlock(const QImage& image, QPoint topLeft, int ratio) {
    for (int dy = 0; dy < ratio; ++dy)
        for (int dx = 0; dx < ratio; ++dx)
            if (image.pixel(topLeft + QPoint(dx, dy)) != image.pixel(topLeft))
                return false;
    return true;
}

// One game, with its own chance and message.
struct Game {
    explicit Game(const QString& screen) : screen(screen) {
        moveTo(window, screen);
        window.show();
    }
    QString screen;
    ScriptedServices services;
    pomaru window{services};
};

} // namespace

class TwoScreensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(screenNamed(QStringLiteral("L")) && screenNamed(QStringLiteral("R")));
        QCOMPARE(screenNamed(QStringLiteral("L"))->devicePixelRatio(), qreal(1));
        QCOMPARE(screenNamed(QStringLiteral("R"))->devicePixelRatio(), qreal(2));
    }

    // Each screen in turn draws its share of the steps, the first before the window is shown.
    void canvasMovedWhileDrawingShowsWhatItsLastScreenDraws_data() {
        QTest::addColumn<QStringList>("screens");
        QTest::newRow("left to right") << QStringList{"L", "R"};
        QTest::newRow("right to left") << QStringList{"R", "L"};
        QTest::newRow("there and back") << QStringList{"L", "R", "L"};
        QTest::newRow("back and there") << QStringList{"R", "L", "R"};
    }
    void canvasMovedWhileDrawingShowsWhatItsLastScreenDraws() {
        QFETCH(QStringList, screens);
        const auto& steps = drawing();
        CanvasWindow moved(screens.first());
        CanvasWindow drawnThere(screens.last());
        for (int step = 0; step < steps.size(); ++step) {
            const int screen = step * screens.size() / steps.size();
            if (step > 0 && screen != (step - 1) * screens.size() / steps.size())
                moveTo(moved.window, screens[screen]);
            steps[step](*moved.canvas);
            steps[step](*drawnThere.canvas);
            if (step == 0) {
                moved.window.show();
                drawnThere.window.show();
                QVERIFY(QTest::qWaitForWindowExposed(&moved.window));
                QVERIFY(QTest::qWaitForWindowExposed(&drawnThere.window));
            }
        }
        const qreal ratio = screenNamed(screens.last())->devicePixelRatio();
        QCOMPARE(moved.canvas->image().devicePixelRatio(), ratio);
        QCOMPARE(moved.canvas->image().size(), kClientArea * ratio);
        QVERIFY(moved.canvas->image() == drawnThere.canvas->image());
        QVERIFY(shownBy(moved.window) == shownBy(drawnThere.window));
    }

    // A game moved from screen to screen is played tick by tick beside a game on each screen,
    // alike in every draw and pump, and after each tick, each frame of the fall and at the end
    // shows what the game on its screen shows.
    void gameMovedShowsWhatAGameOnItsScreenShows_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<int>>("movesAtTicks");
        QTest::addColumn<int>("moveAtFallFrame");
        QTest::newRow("left to right in play") << "L" << QList<int>{10} << 0;
        QTest::newRow("right to left in play") << "R" << QList<int>{10} << 0;
        QTest::newRow("there and back in play") << "L" << QList<int>{10, 25} << 0;
        QTest::newRow("left to right in the fall") << "L" << QList<int>{} << 100;
        QTest::newRow("right to left in the fall") << "R" << QList<int>{} << 100;
    }
    void gameMovedShowsWhatAGameOnItsScreenShows() {
        QFETCH(QString, start);
        QFETCH(QList<int>, movesAtTicks);
        QFETCH(int, moveAtFallFrame);
        Game moved(start), onLeft(QStringLiteral("L")), onRight(QStringLiteral("R"));
        for (Game* game : {&moved, &onLeft, &onRight}) {
            QVERIFY(QTest::qWaitForWindowExposed(&game->window));
            expectLayoutSizeAndSharpPictures(game->window, game->screen, QStringLiteral("start"));
        }
        QString screen = start;
        const auto onItsScreen = [&]() -> pomaru& {
            return screen == QLatin1String("L") ? onLeft.window : onRight.window;
        };
        QStringList differences;
        const auto compare = [&](const QString& when) {
            if (!showsTheSame(moved.window, onItsScreen()))
                differences << when;
        };
        const auto move = [&](const QString& when) {
            screen = otherScreen(screen);
            moveTo(moved.window, screen);
            expectLayoutSizeAndSharpPictures(moved.window, screen, when);
        };
        int frame = 0;
        moved.services.onFrame = [&] {
            if (++frame == moveAtFallFrame)
                move(QStringLiteral("fall frame %1").arg(frame));
        };
        // The test ticks each game itself. The real timer would tick on while a move waits for the
        // new screen, in one game and not in the others.
        for (Game* game : {&moved, &onLeft, &onRight}) {
            game->window.Command6_Click();
            game->window.Timer1.setEnabled(false);
        }
        for (int tick = 1; moved.services.messages.empty(); ++tick) {
            QVERIFY2(tick < 400, "the game never ended");
            if (movesAtTicks.contains(tick))
                move(QStringLiteral("tick %1").arg(tick));
            for (Game* game : {&moved, &onLeft, &onRight}) {
                if (tick <= 20 || tick % 10 == 0)
                    pumpEveryBalloon(game->window);
                scriptHits(game->services, {tick % 5 + 1, 3, 3, tick % 4 + 1, 3});
                game->window.Timer1_Timer();
            }
            compare(QStringLiteral("tick %1").arg(tick));
        }
        QCOMPARE(moved.window.balloonIndex, 6);
        QVERIFY(frame > 200);
        compare(QStringLiteral("the end"));
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1String(", "))));
    }

private:
    // The label's text is drawn by Qt afresh at every paint, from nothing made for a ratio; where
    // Qt's glyph cache has it a shade different in the antialiasing of one paint from another,
    // what counts is the text it draws.
    static bool showsTheSame(pomaru& game, pomaru& other) {
        QImage shown = shownBy(game), otherShown = shownBy(other);
        for (QImage* image : {&shown, &otherShown})
            QPainter(image).fillRect(game.Label1.geometry(), Qt::black);
        return shown == otherShown && game.Label1.geometry() == other.Label1.geometry() &&
               game.Label1.grab().toImage() == other.Label1.grab().toImage();
    }

    // The window keeps its size in window pixels, the canvas shows its picture at the screen's
    // ratio, and each picture shows its own pixels blown up whole to the screen's.
    static void expectLayoutSizeAndSharpPictures(pomaru& game, const QString& screen,
                                                 const QString& when) {
        const int ratio = qRound(screenNamed(screen)->devicePixelRatio());
        const QImage shown = shownBy(game);
        QVERIFY2(game.size() == kClientArea && game.minimumSize() == kClientArea &&
                     game.maximumSize() == kClientArea && shown.size() == kClientArea * ratio,
                 qPrintable(when));
        QVERIFY2(game.canvas.image().devicePixelRatio() == ratio, qPrintable(when));
        for (const toolkit::PictureBox* box : {&game.Picture1, &game.Picture2, &game.Picture3}) {
            const QImage picture = box->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(picture.size() == box->size() * ratio, qPrintable(when));
            for (int y = 0; y < box->height(); ++y)
                for (int x = 0; x < box->width(); ++x)
                    QVERIFY2(isUniformBlock(picture, QPoint(x, y) * ratio, ratio),
                             qPrintable(QStringLiteral("%1: %2 blurred at (%3,%4)")
                                            .arg(when, box->objectName())
                                            .arg(x)
                                            .arg(y)));
        }
    }
};

// Two offscreen screens, of the sizes and names the test's own configuration gives, scaled as a
// desktop scales them.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TWO_SCREENS_CONFIG);
    qputenv("QT_SCREEN_SCALE_FACTORS", "L=1;R=2");
    QApplication app(argc, argv);
    // As QTEST_MAIN sets it.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TwoScreensTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_twoscreens.moc"
