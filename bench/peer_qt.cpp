// P1, the floor of the tick in Qt: the least Qt widget code that shows what the game shows from
// START on, without pumping. One widget drawing it all but the controls. The static scene (sky, sea
// band, strings, the pilot, and the sky where shrinking balloons leave it) is prepared once as a
// picture; each tick marks dirty only what it changes (the five balloons, the label when its text
// changes, the cloud and the island where they were and are), and paintEvent draws those rectangles
// from that picture, then the balloons, the label's text and the two pictures over it.
//
// It sends its frames as the game does, through the connection rather than MIT-SHM, unless
// started with --mit-shm. With --lazy it makes the game's other choice too: a balloon is marked
// dirty only when its drawn size changes, about one tick in five. The balloons are the game's:
// two filled discs on whole pixels, a sky rim round the fill, losing the game's average of 3
// twips a tick. With --pictures, lazy too, the cloud, the island and the pilot are labels of
// their own on the sky, made in the game's stacking order, showing their pictures and taking the
// focus as the game's do; the cloud and the island are moved where the game moves its pictures.
// Its timer keeps the game's schedule: a click starts it at 100 ms, tick n sets 101 - n ms,
// never less than the game's 16 ms.
#include "layout.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

const QColor kSky(0, 255, 255);
const QColor kSea(0, 0, 255);
const QColor kFills[] = {Qt::green, Qt::blue, Qt::red, Qt::magenta, Qt::yellow};
constexpr int kFullBalloon = 399; // twips, as drawn at the first tick
constexpr int kLossPerTick = 3;
constexpr int kRestartPast = 5000;

int toPixels(int twips) {
    return int(std::lround(twips / 15.0));
}

QRect rectOf(layout::Box box) {
    return {box.left, box.top, box.width, box.height};
}

// On whole pixels, as the floor draws its lines.
QPoint rounded(layout::PointF point) {
    return {int(std::lround(point.x)), int(std::lround(point.y))};
}

const QRect kLabel = rectOf(layout::kLabel);

QRect square(QPoint centre, int radius) {
    return {centre - QPoint(radius, radius), QSize(2 * radius, 2 * radius)};
}

void fillDisc(QPainter& p, QPoint centre, int radius, QColor colour) {
    p.setBrush(colour);
    p.drawEllipse(square(centre, radius));
}

QPixmap picture(QSize size, void (*draw)(QPainter&)) {
    QPixmap pixmap(size);
    pixmap.fill(kSky);
    QPainter p(&pixmap);
    draw(p);
    return pixmap;
}

void drawCloud(QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawEllipse(1, 4, 29, 18);
}

void drawIsland(QPainter& p) {
    p.fillRect(0, 27, 32, 5, kSea);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 0));
    p.drawChord(2, 12, 28, 30, 0, 180 * 16);
}

void drawPilot(QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(QColor(0, 255, 0));
    p.drawRect(10, 12, 12, 14);
    p.setBrush(QColor(255, 219, 170));
    p.drawEllipse(11, 2, 10, 10);
}

// A picture drifting to the right, and the widget showing it if it has one.
struct Drifting {
    QPixmap pixmap;
    QPoint at; // where it is shown: at first where the game lays it out
    int step;  // twips a tick
    int left = 1;
    QLabel* box = nullptr;
};

class Peer : public QWidget {
public:
    Peer(const QString& title, bool lazy, bool pictures) : lazy_(lazy) {
        setWindowTitle(title);
        setFixedSize(layout::kClientWidth, layout::kClientHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        font_.setFamilies(
            {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), "IPAPGothic"});
        font_.setPixelSize(35);
        scene_ = QPixmap(size());
        scene_.fill(kSky);
        QPainter p(&scene_);
        p.fillRect(0, layout::kSeaTop, width(), height() - layout::kSeaTop, kSea);
        p.setPen(Qt::white);
        for (const layout::PointF& foot : layout::kStringFeet)
            p.drawLine(rounded(foot), rounded(layout::kStringsMeet));
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 5; ++k)
            fillDisc(p, centre(k), radius(), kSky);
        const QRect pilot = rectOf(layout::kPilot);
        const QPixmap pilotPicture = picture(pilot.size(), drawPilot);
        cloud_.pixmap = picture(rectOf(layout::kCloud).size(), drawCloud);
        island_.pixmap = picture(rectOf(layout::kIsland).size(), drawIsland);
        if (pictures)
            addPictures(pilotPicture);
        else
            p.drawPixmap(pilot.topLeft(), pilotPicture);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        if (ticks_ == 0)
            timer_.start(100);
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const QRegion& dirty = event->region();
        for (const QRect& area : dirty)
            p.drawPixmap(area, scene_, area);
        if (ticks_ > 0) {
            p.setPen(Qt::NoPen);
            for (int k = 0; k < 5; ++k) {
                if (!dirty.intersects(square(centre(k), radius())))
                    continue;
                fillDisc(p, centre(k), radius(), kSky);
                fillDisc(p, centre(k), radius() - 2, kFills[k]);
            }
        }
        if (dirty.intersects(kLabel)) {
            p.setFont(font_);
            p.setPen(Qt::black);
            p.drawText(kLabel, Qt::AlignRight | Qt::AlignTop, label_);
        }
        for (const Drifting* drifting : {&cloud_, &island_}) {
            if (!drifting->box)
                p.drawPixmap(drifting->at, drifting->pixmap);
        }
    }

private:
    static QPoint centre(int k) {
        return {layout::kBalloonCentres[k].x, layout::kBalloonCentres[k].y};
    }
    int radius() const { return toPixels(size_) + 1; }

    void tick() {
        ++ticks_;
        timer_.start(std::max(101 - ticks_, 16));
        const int before = radius();
        size_ = kFullBalloon - kLossPerTick * (ticks_ - 1);
        // The first tick shows the balloons, whose size has not changed yet.
        if (!lazy_ || ticks_ == 1 || radius() != before) {
            for (int k = 0; k < 5; ++k)
                update(square(centre(k), std::max(before, radius())).adjusted(-1, -1, 1, 1));
        }
        distance_ += 0.2;
        const QString label = QString::number(int(distance_)) + QStringLiteral("m");
        if (label != label_) {
            label_ = label;
            update(kLabel);
        }
        drift(cloud_);
        drift(island_);
    }

    // In the game's stacking order: the cloud, the island, then the pilot.
    void addPictures(const QPixmap& pilot) {
        for (Drifting* drifting : {&cloud_, &island_})
            drifting->box = box(drifting->pixmap, drifting->at);
        box(pilot, rectOf(layout::kPilot).topLeft());
    }

    QLabel* box(const QPixmap& pixmap, QPoint at) {
        auto* box = new QLabel(this);
        box->setPixmap(pixmap);
        box->setGeometry(QRect(at, pixmap.size()));
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, kSky);
        box->setPalette(palette);
        box->setAutoFillBackground(true);
        box->setFocusPolicy(Qt::StrongFocus);
        return box;
    }

    // Moves a picture `step` twips to the right, starting again at the left edge once past
    // the restart.
    void drift(Drifting& drifting) {
        drifting.left += drifting.step;
        const QPoint now(toPixels(drifting.left), drifting.at.y());
        if (drifting.left > kRestartPast)
            drifting.left = 1;
        if (now == drifting.at)
            return;
        if (drifting.box) {
            drifting.box->move(now);
        } else {
            update(QRect(drifting.at, drifting.pixmap.size()));
            update(QRect(now, drifting.pixmap.size()));
        }
        drifting.at = now;
    }

    QPixmap scene_;
    Drifting cloud_{{}, rectOf(layout::kCloud).topLeft(), 10};
    Drifting island_{{}, rectOf(layout::kIsland).topLeft(), 50};
    QFont font_;
    QTimer timer_;
    bool lazy_;
    int ticks_ = 0;
    int size_ = kFullBalloon;
    double distance_ = 0;
    QString label_ = QStringLiteral("0m");
};

} // namespace

int main(int argc, char* argv[]) {
    const QStringList options(argv + 1, argv + argc);
    const bool mitShm = options.contains(QStringLiteral("--mit-shm"));
    const bool pictures = options.contains(QStringLiteral("--pictures"));
    const bool lazy = pictures || options.contains(QStringLiteral("--lazy"));
    if (!mitShm)
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    Peer peer(mitShm     ? QStringLiteral("P1 MIT-SHM")
              : pictures ? QStringLiteral("P1 pictures")
              : lazy     ? QStringLiteral("P1 lazy")
                         : QStringLiteral("P1"),
              lazy, pictures);
    peer.show();
    return app.exec();
}
