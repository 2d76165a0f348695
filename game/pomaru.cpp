#include "pomaru.h"

#include "toolkit/palette.h"
#include "toolkit/pictures.h"

#include <QIcon>
#include <QPixmap>

#include <climits>
#include <cmath>

using toolkit::paletteColor;

namespace {

const QColor kSky(0, 255, 255);
constexpr QSize kClientArea(4710, 4125);
constexpr int kSeaColour = 9;
constexpr int kStringColour = 15;
constexpr int kBalloonDrawWidth = 2;
constexpr int kFullBalloon = 400;
constexpr int kBurstBelow = 10;
constexpr int kPumpAir = 40;

// Balloon k hangs centred at (800·k, 500); its string runs from its lowest point when full to
// the top of the pilot's picture.
QPoint balloonCentre(int k) {
    return {800 * k, 500};
}
const QPoint kStringsMeet(2200, 1900);

constexpr int kPilotLeft = 2160;
constexpr int kFallFrom = 2000;
constexpr int kFallTo = 5500;
constexpr std::chrono::nanoseconds kFallDuration = std::chrono::seconds(1);

// The usual stand-in for "ＭＳ Ｐゴシック" on Linux desktops.
const QString kJapaneseFace = QStringLiteral("IPAPGothic");

QFont labelFont() {
    QFont font;
    font.setFamilies(
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), kJapaneseFace});
    // 26.25 points at the 96 dpi the twips layout is drawn for.
    font.setPixelSize(35);
    return font;
}

} // namespace

pomaru::pomaru(toolkit::Services& services)
    : canvas(this, kClientArea, kSky),
      Label1(this, {3360, 1920, 1305, 600}, QStringLiteral("0m"), labelFont(), kSky),
      Picture2(this, {600, 1200, 480, 360}, QStringLiteral(":/cloud.gif"), kSky),
      Picture3(this, {840, 2620, 480, 480}, QStringLiteral(":/island.gif"), kSky),
      Command1(this, {500, 3240, 600, 850}, QStringLiteral("空気入れ１"),
               [this] { Command1_Click(); }),
      Command2(this, {1300, 3240, 600, 850}, QStringLiteral("空気入れ２"),
               [this] { Command2_Click(); }),
      Command3(this, {2100, 3240, 600, 850}, QStringLiteral("空気入れ３"),
               [this] { Command3_Click(); }),
      Command4(this, {2900, 3240, 600, 850}, QStringLiteral("空気入れ４"),
               [this] { Command4_Click(); }),
      Command5(this, {3700, 3240, 600, 850}, QStringLiteral("空気入れ５"),
               [this] { Command5_Click(); }),
      Picture1(this, {kPilotLeft, 1900, 480, 480}, QStringLiteral(":/pilot.gif"), kSky),
      Command6(this, {480, 3240, 4095, 855}, QStringLiteral("START"), [this] { Command6_Click(); }),
      Timer1([this] { Timer1_Timer(); }), services_(services) {
    setWindowTitle(QStringLiteral("ピロナ2"));
    setWindowIcon(QIcon(QPixmap::fromImage(toolkit::loadPicture(QStringLiteral(":/icon.png")))));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(canvas.size());
    // The default face, with the Japanese of the pump captions in the label's face rather than in
    // whichever fallback the system finds first.
    QFont captions = font();
    captions.setFamilies({captions.family(), kJapaneseFace});
    setFont(captions);

    QWidget* previous = &Picture2;
    for (QWidget* next :
         std::initializer_list<QWidget*>{&Picture3, &Command1, &Command2, &Command3, &Command4,
                                         &Command5, &Picture1, &Command6}) {
        setTabOrder(previous, next);
        previous = next;
    }

    Form_Load();
}

void pomaru::Form_Load() {
    services_.seedRandomFromClock();
    tickInterval = 100;
    distance = 0;
    cloudLeft = 1;
    islandLeft = 1;
    canvas.setFillStyle(toolkit::Canvas::FillStyle::Solid);
    canvas.filledBox({0, 3000}, {6000, 5000}, paletteColor(kSeaColour));
    for (setupIndex = 1; setupIndex <= 5; ++setupIndex) {
        balloonSize[setupIndex] = kFullBalloon;
        canvas.line(balloonCentre(setupIndex) + QPoint(0, kFullBalloon), kStringsMeet,
                    paletteColor(kStringColour));
    }
    canvas.setDrawWidth(kBalloonDrawWidth);
}

void pomaru::Command1_Click() {
    pump(1);
}
void pomaru::Command2_Click() {
    pump(2);
}
void pomaru::Command3_Click() {
    pump(3);
}
void pomaru::Command4_Click() {
    pump(4);
}
void pomaru::Command5_Click() {
    pump(5);
}

void pomaru::Command6_Click() {
    Timer1.setInterval(100);
    Command6.setVisible(false);
}

void pomaru::Timer1_Timer() {
    for (balloonIndex = 1; balloonIndex <= 5; ++balloonIndex) {
        int& size = balloonSize[balloonIndex];
        if (size > kFullBalloon)
            size = kFullBalloon;
        size -= 1;
        hitIndex = static_cast<int>(std::floor(services_.random() * 5)) + 1;
        balloonSize[hitIndex] -= 2;
        // Palette colour 11 is the sky itself, so the second balloon is blue instead.
        const int colour = balloonIndex + 9 == 11 ? 9 : balloonIndex + 9;
        canvas.setFillColor(paletteColor(colour));
        canvas.circle(balloonCentre(balloonIndex), size, kSky);
        if (size < kBurstBelow)
            owari();
    }

    Timer1.setInterval(tickInterval);
    tickInterval -= 1;
    if (tickInterval < 2)
        tickInterval = 1;

    distance += 0.2;
    Label1.setText(wholeMetres() + QStringLiteral("m"));

    cloudLeft += 10;
    Picture2.setLeft(cloudLeft);
    if (cloudLeft > 5000)
        cloudLeft = 1;

    islandLeft += 50;
    Picture3.setLeft(islandLeft);
    if (islandLeft > 5000)
        islandLeft = 1;
}

void pomaru::owari() {
    // The fall and the message let the window repaint; no tick may run from here on.
    Timer1.setEnabled(false);

    canvas.setCurrentX(900 * balloonIndex - 600);
    canvas.print(QStringLiteral("PUSHU-"));

    const toolkit::Clock::time_point fallStart = toolkit::Clock::now();
    const auto dueAt = [&](int top) {
        return fallStart + kFallDuration * (top - kFallFrom + 1) / (kFallTo - kFallFrom + 1);
    };
    for (fallTop = kFallFrom; fallTop <= kFallTo; ++fallTop) {
        // Each pixel row of the way down is shown, in its time.
        if (Picture1.move(kPilotLeft, fallTop))
            services_.showFrameUntil(this, dueAt(fallTop));
    }

    services_.showMessage(this, QStringLiteral(" ") + wholeMetres() + QStringLiteral("m"),
                          QStringLiteral("GAME OVER"));
}

// Pumping has no upper limit of its own (the tick caps the balloon), but the count must not
// overflow however long the player keeps pumping.
void pomaru::pump(int balloon) {
    int& size = balloonSize[balloon];
    size = size > INT_MAX - kPumpAir ? INT_MAX : size + kPumpAir;
}

QString pomaru::wholeMetres() const {
    return QString::number(static_cast<qint64>(std::floor(distance)));
}
