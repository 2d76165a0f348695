// The game's own texts under the player's desktop settings: a dark theme, an inactive window and
// a large font change neither their colour nor their size.

#include "fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>

namespace {

// "PUSHU-" beside balloon 5: from 3900 twips, just below the top of a full balloon, to the
// window's right edge.
const QRect kBurstTextOfBalloon5(260, 30, 54, 22);

// A dark theme as Adwaita-Dark's: light text on dark grey, greyed while the window is inactive.
QPalette darkPalette() {
    QPalette palette = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, QColor(0x35, 0x35, 0x35));
    const std::array<std::pair<QPalette::ColorGroup, QColor>, 3> text = {{
        {QPalette::Active, QColor(0xee, 0xee, 0xec)},
        {QPalette::Inactive, QColor(0x92, 0x95, 0x95)},
        {QPalette::Disabled, QColor(0x80, 0x80, 0x80)},
    }};
    for (const auto& [group, colour] : text)
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, colour);
    return palette;
}

// Whether `part` of `image` holds black text on the sky: some ink, and every pixel a blend of
// black and the sky's cyan, with no red and as much green as blue. Text in a light or a grey
// colour brings red in, and a pale one leaves no ink.
bool blackOnSky(const QImage& image, const QRect& part, QString* why) {
    bool inked = false;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() != 0 || colour.green() != colour.blue()) {
                *why = QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(colour.name());
                return false;
            }
            inked |= isInk(colour);
        }
    *why = QStringLiteral("no ink");
    return inked;
}

// The message box's prompt and its OK button.
struct MessagePixels {
    QImage prompt;
    QImage ok;
};

// Shows the real message over the game and hands it to `look` once it is up; `look` must
// dismiss it.
void whileTheMessageIsUp(pomaru& game, std::function<void(QMessageBox&)> look) {
    QTimer::singleShot(0, &game, [&game, look] {
        if (auto* box = game.findChild<QMessageBox*>())
            look(*box);
    });
}

} // namespace

class DesktopTest : public GameTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        desktopPalette = QApplication::palette();
        desktopFont = QApplication::font();
    }
    void cleanup() {
        GameTest::cleanup();
        QApplication::setPalette(desktopPalette);
        QApplication::setFont(desktopFont);
    }

    // The label and "PUSHU-" lie on the sky, which no theme changes: they are black in the
    // active window, in the inactive one while the message is up, and in a disabled one.
    void labelAndBurstAreBlackUnderADarkTheme_data() {
        QTest::addColumn<bool>("messageUp");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("active window") << false << true;
        QTest::newRow("inactive window, the message up") << true << true;
        QTest::newRow("disabled window") << false << false;
    }
    void labelAndBurstAreBlackUnderADarkTheme() {
        QFETCH(bool, messageUp);
        QFETCH(bool, enabled);
        QApplication::setPalette(darkPalette());
        openGameAgain();
        game->setEnabled(enabled);
        game->balloonSize[5] = 10;
        scriptHits(services, {1, 1, 1, 1, 1});
        services.realMessage = messageUp;
        QImage label;
        bool activeWhileLookedAt = false;
        const auto lookAtTheLabel = [&] {
            activeWhileLookedAt = game->isActiveWindow();
            label = game->Label1.grab().toImage();
        };
        if (messageUp)
            whileTheMessageIsUp(*game, [&](QMessageBox& box) {
                QVERIFY(QTest::qWaitFor([&] { return !game->isActiveWindow(); }));
                lookAtTheLabel();
                box.button(QMessageBox::Ok)->click();
            });
        else
            services.onMessage = lookAtTheLabel;
        game->Timer1_Timer();

        QCOMPARE(services.messages.size(), size_t(1));
        QVERIFY(!label.isNull());
        QCOMPARE(activeWhileLookedAt, !messageUp);
        QString why;
        QVERIFY2(blackOnSky(label, label.rect(), &why),
                 qPrintable(QStringLiteral("label: ") + why));
        QVERIFY2(blackOnSky(game->canvas.image(), kBurstTextOfBalloon5, &why),
                 qPrintable(QStringLiteral("PUSHU-: ") + why));
    }

    // The buttons and the places of the texts are fixed in twips: START, the pump captions,
    // "PUSHU-" and the message are drawn in the same pixels whatever the desktop's font size.
    void textsAreTheSameAtAnyDesktopFontSize_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("8 points") << 8;
        QTest::newRow("14 points") << 14;
        QTest::newRow("20 points") << 20;
    }
    void textsAreTheSameAtAnyDesktopFontSize() {
        QFETCH(int, points);
        const Texts atDefaultSize = textsOfAGame();
        QString why;
        QVERIFY2(blackOnSky(atDefaultSize.canvas, kBurstTextOfBalloon5, &why), qPrintable(why));

        QFont font = desktopFont;
        font.setPointSize(points);
        QApplication::setFont(font);
        openGameAgain();
        const Texts atDesktopSize = textsOfAGame();

        QCOMPARE(atDesktopSize.start, atDefaultSize.start);
        for (size_t pump = 0; pump < atDefaultSize.pumps.size(); ++pump)
            QVERIFY2(atDesktopSize.pumps[pump] == atDefaultSize.pumps[pump],
                     qPrintable(QStringLiteral("pump %1").arg(pump + 1)));
        QCOMPARE(atDesktopSize.canvas, atDefaultSize.canvas);
        QVERIFY(!atDefaultSize.message.prompt.isNull());
        QCOMPARE(atDesktopSize.message.prompt, atDefaultSize.message.prompt);
        QCOMPARE(atDesktopSize.message.ok, atDefaultSize.message.ok);
    }

private:
    struct Texts {
        QImage start;
        std::array<QImage, 5> pumps;
        QImage canvas; // with "PUSHU-" beside balloon 5
        MessagePixels message;
    };

    // What a game shows of its texts: START and the pumps before it, then "PUSHU-" and the
    // message of balloon 5's burst.
    Texts textsOfAGame() {
        Texts texts;
        texts.start = game->Command6.grab().toImage();
        const std::array<QPushButton*, 5> pumps = {
            &game->Command1, &game->Command2, &game->Command3, &game->Command4, &game->Command5};
        for (size_t pump = 0; pump < pumps.size(); ++pump)
            texts.pumps[pump] = pumps[pump]->grab().toImage();
        game->balloonSize[5] = 10;
        scriptHits(services, {1, 1, 1, 1, 1});
        services.realMessage = true;
        whileTheMessageIsUp(*game, [&texts](QMessageBox& box) {
            for (QLabel* label : box.findChildren<QLabel*>())
                if (label->text() == QStringLiteral(" 0m"))
                    texts.message.prompt = label->grab().toImage();
            QAbstractButton* ok = box.button(QMessageBox::Ok);
            texts.message.ok = ok->grab().toImage();
            ok->click();
        });
        game->Timer1_Timer();
        texts.canvas = game->canvas.image();
        return texts;
    }

    // A new game window, under the application's palette and font as they are now.
    void openGameAgain() {
        GameTest::cleanup();
        GameTest::init();
    }

    QPalette desktopPalette;
    QFont desktopFont;
};

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
