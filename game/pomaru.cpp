#include "pomaru.h"

#include "toolkit/palette.h"

#include <algorithm>
#include <climits>
#include <cmath>

using toolkit::paletteColor;

namespace {

// The rules. Sizes and positions are in twips, intervals in milliseconds.
constexpr int kBalloons = 5;
constexpr int kFullBalloon = 400; // a balloon holds no more air than this at its step
constexpr int kLossPerStep = 1;   // every balloon, every tick
constexpr int kLossPerStrike = 2; // the balloon struck by lot, at every balloon's step
constexpr int kBurstBelow = 10;
constexpr int kPumpAir = 40;         // a click of a pump
constexpr int kFirstInterval = 100;  // from START to the first tick, and from it to the second
constexpr int kIntervalStep = 1;     // each tick the next one comes this much sooner...
constexpr int kShortestInterval = 1; // ...down to this
constexpr double kMetresPerTick = 0.2;
constexpr int kCloudStep = 10; // the cloud's and the island's drift to the right, each tick
constexpr int kIslandStep = 50;
constexpr int kDriftStart = 1;          // where they start, and start again...
constexpr int kDriftRestartPast = 5000; // ...once past this, out of sight beyond the right edge

// The scene.
constexpr QSize kClientArea(4710, 4125);
// Palette colours.
constexpr int kBlue = 9;
constexpr int kCyan = 11;
constexpr int kWhite = 15;
const QColor kSky = paletteColor(kCyan);
const QPoint kSeaTopLeft(0, 3000);
const QPoint kSeaBottomRight(6000, 5000); // beyond the client area, behind the pumps
constexpr int kBalloonDrawWidth = 2;      // pixels

// Balloon k hangs centred at (800·k, 500); its string runs from its lowest point when full to
// the top of the pilot's picture.
constexpr int kBalloonSpacing = 800;
constexpr int kBalloonsCentreY = 500;
QPoint balloonCentre(int k) {
    return {kBalloonSpacing * k, kBalloonsCentreY};
}
const QPoint kStringsMeet(2200, 1900);

// Balloon k is filled in palette colour 9 + k: green, blue (the sky's cyan would not show), red,
// magenta and yellow.
int balloonColour(int k) {
    const int colour = kBlue + k;
    return colour == kCyan ? kBlue : colour;
}

// "PUSHU-" is written left of the burst balloon's centre: 300 for balloon 1, then every 900.
constexpr int kBurstTextFirstLeft = 300;
constexpr int kBurstTextSpacing = 900;

// The pilot falls straight down from just below his place until he is out of the window, in
// about a second.
constexpr int kPilotLeft = 2160;
// The distance label may widen to its left up to the pilot's column, never into it.
constexpr int kPilotWidth = 480;
constexpr int kFallFrom = 2000;
constexpr int kFallTo = 5500;
constexpr std::chrono::nanoseconds kFallDuration = std::chrono::seconds(1);

// The captions' Japanese face: the usual stand-in for "ＭＳ Ｐゴシック" on Linux desktops.
const QString kJapaneseFace = QStringLiteral("IPAPGothic");
// The captions and "PUSHU-": 9 points at the 96 dpi of the twips layout. The layout is fixed, so
// the text is too, whatever the desktop's font size; a player scales the whole window instead.
constexpr int kTextPixels = 12;
// The distance label's faces, and its size: 26.25 points at 96 dpi.
const QStringList kLabelFaces{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                              kJapaneseFace};
constexpr int kLabelPixels = 35;

} // namespace

pomaru::pomaru(toolkit::Services& services)
    : toolkit::Window(kClientArea, QStringLiteral("ピロナ2"), QStringLiteral(":/icon.png")),
      canvas(this, kClientArea, kSky),
      Label1(this, QStringLiteral("Label1"), {3360, 1920, 1305, 600}, kPilotLeft + kPilotWidth,
             QStringLiteral("0m"), kLabelFaces, kLabelPixels, kSky),
      Picture2(this, QStringLiteral("Picture2"), {600, 1200, 480, 360},
               QStringLiteral(":/cloud.gif"), kSky),
      Picture3(this, QStringLiteral("Picture3"), {840, 2620, 480, 480},
               QStringLiteral(":/island.gif"), kSky),
      Command1(this, QStringLiteral("Command1"), {500, 3240, 600, 850},
               QStringLiteral("空気入れ１"), [this] { Command1_Click(); }),
      Command2(this, QStringLiteral("Command2"), {1300, 3240, 600, 850},
               QStringLiteral("空気入れ２"), [this] { Command2_Click(); }),
      Command3(this, QStringLiteral("Command3"), {2100, 3240, 600, 850},
               QStringLiteral("空気入れ３"), [this] { Command3_Click(); }),
      Command4(this, QStringLiteral("Command4"), {2900, 3240, 600, 850},
               QStringLiteral("空気入れ４"), [this] { Command4_Click(); }),
      Command5(this, QStringLiteral("Command5"), {3700, 3240, 600, 850},
               QStringLiteral("空気入れ５"), [this] { Command5_Click(); }),
      Picture1(this, QStringLiteral("Picture1"), {kPilotLeft, 1900, kPilotWidth, 480},
               QStringLiteral(":/pilot.gif"), kSky),
      Command6(this, QStringLiteral("Command6"), {480, 3240, 4095, 855}, QStringLiteral("START"),
               [this] { Command6_Click(); }),
      Timer1([this] { Timer1_Timer(); }), services_(services) {
    setTextFace(kJapaneseFace, kTextPixels);

    QWidget* previous = &Picture2;
    for (QWidget* next :
         std::initializer_list<QWidget*>{&Picture3, &Command1, &Command2, &Command3, &Command4,
                                         &Command5, &Picture1, &Command6}) {
        setTabOrder(previous, next);
        previous = next;
    }
    // What a screen reader says of the pictures, which have no text of their own.
    Picture1.setAccessibleName(QStringLiteral("パイロット"));
    Picture2.setAccessibleName(QStringLiteral("雲"));
    Picture3.setAccessibleName(QStringLiteral("島"));
    // The balloons are only drawn: a screen reader tells each pump's balloon's air instead.
    int balloon = 1;
    for (toolkit::PushButton* pump : {&Command1, &Command2, &Command3, &Command4, &Command5}) {
        pump->describeWith([this, balloon] { return airOf(balloon); });
        ++balloon;
    }

    Form_Load();
}

void pomaru::Form_Load() {
    services_.seedRandomFromClock();
    tickInterval = kFirstInterval;
    distance = 0;
    cloudLeft = kDriftStart;
    islandLeft = kDriftStart;
    canvas.setFillStyle(toolkit::Canvas::FillStyle::Solid);
    canvas.filledBox(kSeaTopLeft, kSeaBottomRight, paletteColor(kBlue));
    for (setupIndex = 1; setupIndex <= kBalloons; ++setupIndex) {
        balloonSize[setupIndex] = kFullBalloon;
        canvas.line(balloonCentre(setupIndex) + QPoint(0, kFullBalloon), kStringsMeet,
                    paletteColor(kWhite));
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
    Timer1.setInterval(kFirstInterval);
    Command6.setVisible(false);
}

void pomaru::Timer1_Timer() {
    for (balloonIndex = 1; balloonIndex <= kBalloons; ++balloonIndex) {
        int& size = balloonSize[balloonIndex];
        if (size > kFullBalloon)
            size = kFullBalloon;
        size -= kLossPerStep;
        hitIndex = static_cast<int>(std::floor(services_.random() * kBalloons)) + 1;
        balloonSize[hitIndex] -= kLossPerStrike;
        canvas.setFillColor(paletteColor(balloonColour(balloonIndex)));
        canvas.circle(balloonCentre(balloonIndex), size, kSky);
        if (size < kBurstBelow)
            owari();
    }

    // Intervals below the real timer's floor (toolkit::Timer::kMinimumPeriodMs) fire at that
    // floor.
    Timer1.setInterval(tickInterval);
    tickInterval = std::max(tickInterval - kIntervalStep, kShortestInterval);

    distance += kMetresPerTick;
    Label1.setCaption(wholeMetres() + QStringLiteral("m"));

    cloudLeft += kCloudStep;
    Picture2.setLeft(cloudLeft);
    if (cloudLeft > kDriftRestartPast)
        cloudLeft = kDriftStart;

    islandLeft += kIslandStep;
    Picture3.setLeft(islandLeft);
    if (islandLeft > kDriftRestartPast)
        islandLeft = kDriftStart;
}

void pomaru::owari() {
    // The fall and the message let the window repaint; no tick may run from here on.
    Timer1.setEnabled(false);

    canvas.setCurrentX(kBurstTextFirstLeft + kBurstTextSpacing * (balloonIndex - 1));
    canvas.print(QStringLiteral("PUSHU-"));

    const toolkit::Clock::time_point fallStart = toolkit::Clock::now();
    const auto dueAt = [&](int top) {
        return fallStart + kFallDuration * (top - kFallFrom + 1) / (kFallTo - kFallFrom + 1);
    };
    for (fallTop = kFallFrom; fallTop <= kFallTo; ++fallTop) {
        // Each pixel row of the way down is shown, in its time.
        if (Picture1.moveInTwips(kPilotLeft, fallTop))
            services_.paintAndWaitUntil(this, dueAt(fallTop));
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

// As a share of a full balloon, in whole percent: more than 100 for one pumped past full until
// the tick cuts it back.
QString pomaru::airOf(int balloon) const {
    const qint64 percent = qint64(balloonSize[balloon]) * 100 / kFullBalloon;
    return QStringLiteral("風船の空気は満タンの%1%").arg(percent);
}

QString pomaru::wholeMetres() const {
    return QString::number(static_cast<qint64>(std::floor(distance)));
}
