// One tick of the game, and the frame that shows it, beside the bare toolkit doing the least
// that the same picture needs, on Qt's offscreen platform. Prints one tab-separated row per
// figure: what, the floor, game, floor, ratio, budget, whether it is met.
#include "game/pomaru.h"
#include "layout.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

const QColor kSky(0, 255, 255);
const QSize kClientArea(layout::kClientWidth, layout::kClientHeight);
constexpr double kTickBudget = 1.5;

// Every draw by lot hits the middle balloon, and the balloons are refilled between ticks, so no
// tick ever reaches the game over.
class SteadyServices : public toolkit::Services {
public:
    void seedRandomFromClock() override {}
    double random() override { return 0.5; }
};

// The pixels of the window that paint events covered, in window coordinates.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* window) : window_(window) { qApp->installEventFilter(this); }

    void clear() { region_ = QRegion(); }
    const QRegion& region() const { return region_; }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(target);
        if (event->type() == QEvent::Paint && widget && widget->window() == window_) {
            const QRegion painted = static_cast<QPaintEvent*>(event)->region();
            region_ += painted.translated(widget->mapTo(window_, QPoint()));
        }
        return false;
    }

private:
    QWidget* window_;
    QRegion region_;
};

qint64 area(const QRegion& region) {
    qint64 pixels = 0;
    for (const QRect& rect : region)
        pixels += qint64(rect.width()) * rect.height();
    return pixels;
}

// The game in play, with its timer never served: ticks come only from the benchmarks.
struct Game {
    SteadyServices services;
    pomaru window{services};
    PaintedRegion painted{&window};

    Game() {
        window.show();
        while (!window.windowHandle()->isExposed())
            QCoreApplication::processEvents();
        window.Command6_Click();
        showFrame();
    }

    // Delivers what the last changes posted, the repaint among them, as the event loop does
    // after a tick; the timer is never served.
    void showFrame() { QCoreApplication::sendPostedEvents(); }

    // Full and a little less in turn, so that every balloon's pixels change at every tick.
    void refill() {
        full = !full;
        for (int k = 1; k <= 5; ++k)
            window.balloonSize[k] = full ? 400 : 380;
    }
    bool full = false;

    // What a tick may change: each balloon's square at full size with its rim, the label, and
    // the cloud and the island where they were and where they are.
    QRegion changedBy(const QRegion& picturesBefore) const {
        QRegion changed = picturesBefore + window.Picture2.geometry() + window.Picture3.geometry() +
                          window.Label1.geometry();
        constexpr qreal kReach = (400 + 30) / 15.0 + 1;
        for (int k = 1; k <= 5; ++k) {
            const QPointF centre(800 * k / 15.0, 500 / 15.0);
            const QPointF corner(kReach, kReach);
            changed += QRectF(centre - corner, centre + corner).toAlignedRect();
        }
        return changed;
    }
};

// Made once the application is there, and gone before it goes.
std::unique_ptr<Game> theGame;

Game& game() {
    if (!theGame)
        theGame = std::make_unique<Game>();
    return *theGame;
}

double seconds(Clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

void BM_Tick(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        const auto start = Clock::now();
        g.window.Timer1_Timer();
        state.SetIterationTime(seconds(Clock::now() - start));
        g.refill();
        g.showFrame();
    }
}

void BM_TickFloor(benchmark::State& state) {
    QImage image(kClientArea, QImage::Format_RGB32);
    image.fill(kSky);
    const QColor fills[] = {Qt::green, Qt::blue, Qt::red, Qt::magenta, Qt::yellow};
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            QPainter p(&image);
            p.setPen(QPen(kSky, 2));
            for (int k = 1; k <= 5; ++k) {
                p.setBrush(fills[k - 1]);
                p.drawEllipse(QPointF(800 * k / 15.0, 500 / 15.0), 399 / 15.0, 399 / 15.0);
            }
        }
        state.SetIterationTime(seconds(Clock::now() - start));
    }
}

void BM_FrameAfterTick(benchmark::State& state) {
    Game& g = game();
    qint64 painted = 0;
    qint64 outsideChanges = 0;
    for (auto _ : state) {
        g.refill();
        const QRegion picturesBefore =
            QRegion(g.window.Picture2.geometry()) + g.window.Picture3.geometry();
        g.window.Timer1_Timer();
        g.painted.clear();
        const auto start = Clock::now();
        g.showFrame();
        state.SetIterationTime(seconds(Clock::now() - start));
        painted += area(g.painted.region());
        outsideChanges += area(g.painted.region() - g.changedBy(picturesBefore));
    }
    state.counters["painted"] =
        benchmark::Counter(double(painted), benchmark::Counter::kAvgIterations);
    state.counters["outside"] =
        benchmark::Counter(double(outsideChanges), benchmark::Counter::kAvgIterations);
}

// Every widget of the window painted again: the window's own update would leave out the
// opaque canvas, which covers it.
void BM_FullRepaint(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        g.window.update();
        for (QWidget* widget : g.window.findChildren<QWidget*>())
            widget->update();
        const auto start = Clock::now();
        g.showFrame();
        state.SetIterationTime(seconds(Clock::now() - start));
    }
}

BENCHMARK(BM_Tick)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickFloor)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAfterTick)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Keeps the median of each benchmark's repetitions.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run;
        ConsoleReporter::ReportRuns(runs);
    }

    double microseconds(const std::string& name) const {
        return medians.at(name).GetAdjustedRealTime();
    }
    double counter(const std::string& name, const std::string& counter) const {
        return medians.at(name).counters.at(counter).value;
    }

    std::map<std::string, Run> medians;
};

void printRows(const MedianReporter& medians) {
    if (medians.medians.size() < 4)
        return;
    const double tick = medians.microseconds("BM_Tick");
    const double tickFloor = medians.microseconds("BM_TickFloor");
    std::printf("offscreen: one tick, us\tfive circles\t%.1f\t%.1f\t%.2fx\t<= %.1fx\t%s\n", tick,
                tickFloor, tick / tickFloor, kTickBudget,
                tick <= kTickBudget * tickFloor ? "yes" : "NO");

    const double frame = medians.microseconds("BM_FrameAfterTick");
    const double fullFrame = medians.microseconds("BM_FullRepaint");
    std::printf("offscreen: frame after a tick, us\tfull repaint\t%.1f\t%.1f\t%.2fx\t-\t-\n", frame,
                fullFrame, frame / fullFrame);

    const double painted = medians.counter("BM_FrameAfterTick", "painted");
    const double outside = medians.counter("BM_FrameAfterTick", "outside");
    const double client = double(kClientArea.width()) * kClientArea.height();
    std::printf("offscreen: painted per tick, px\twhole window\t%.0f\t%.0f\t%.2fx\tchanged "
                "only\t%s\n",
                painted, client, painted / client, outside == 0 ? "yes" : "NO");
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::vector<char*> args{argv[0]};
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char repetitions[] = "--benchmark_repetitions=9";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.end(), {interleave, repetitions, aggregatesOnly});
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());

    MedianReporter medians;
    medians.SetOutputStream(&std::cerr);
    medians.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&medians);
    printRows(medians);
    theGame.reset();
    return 0;
}
