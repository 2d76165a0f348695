// Plays a window from outside, as a player does, and measures what that costs: clicks START,
// then, if asked, one pump after another at a steady rate, and from just after START to the
// given number of seconds counts the frames the window shows and the processor time of the
// program and of the X server. A frame is a burst of drawing in the window, seen through the X
// DAMAGE extension; the program's ticks are at least 16 ms apart, its drawing of one tick a
// fraction of that.
//
// Prints: frames, program and server processor time (ns), clicks made, clicks that showed (a
// repaint in the row of buttons), the program's threads at the end and how many of them ran in
// that time, and the ticks the game's schedule fits in it. Fails when a step does not happen: no
// DAMAGE or XTEST, the program gone, or a window mapped meanwhile (the game's message: the game
// ended).
#include "layout.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <sys/select.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// START's own repaint is over by then, and the first tick is 100 ms after START.
constexpr milliseconds kSettle(50);
// Drawing that follows other drawing closer than this belongs to the same frame.
constexpr milliseconds kFrameGap(4);

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "measure_play: %s\n", why.c_str());
    std::exit(1);
}

// Processor time of each thread of a process so far, by thread id.
std::map<std::string, long long> threadNanoseconds(int pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    std::map<std::string, long long> times;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        schedstat >> times[task.path().filename()];
    }
    if (error)
        fail("process " + std::to_string(pid) + " is gone");
    return times;
}

long long total(const std::map<std::string, long long>& times) {
    long long sum = 0;
    for (const auto& [thread, ns] : times)
        sum += ns;
    return sum;
}

// The threads that ran between two readings, new ones among them.
int working(const std::map<std::string, long long>& before,
            const std::map<std::string, long long>& after) {
    int count = 0;
    for (const auto& [thread, ns] : after)
        count += !before.count(thread) || before.at(thread) < ns;
    return count;
}

// The ticks that START's 100 ms and then 101 - n ms after tick n, never less than 16 ms, fit
// between `from` and `to` after START.
int scheduledTicks(milliseconds from, milliseconds to) {
    int ticks = 0;
    milliseconds at(100);
    for (int n = 1; at <= to; ++n) {
        if (at >= from)
            ++ticks;
        at += milliseconds(std::max(101 - n, 16));
    }
    return ticks;
}

class Player {
public:
    Player(Window window) : window_(window) {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            fail("no X display");
        int major = 0, minor = 0, unused = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &unused))
            fail("the X server has no DAMAGE extension");
        if (!XTestQueryExtension(display_, &unused, &unused, &major, &minor))
            fail("the X server has no XTEST extension");
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window_, &attributes))
            fail("no such window");
        Window child = 0;
        XTranslateCoordinates(display_, window_, attributes.root, 0, 0, &left_, &top_, &child);
        // Any window mapped from now on is news: the game's message.
        XSelectInput(display_, attributes.root, SubstructureNotifyMask);
        XDamageCreate(display_, window_, XDamageReportRawRectangles);
        XSync(display_, False);
    }

    void click(layout::Point at) {
        XTestFakeMotionEvent(display_, -1, left_ + at.x, top_ + at.y, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }

    // Handles what the server sent until `until`: frames and repaints of the buttons are counted
    // only when `counting`.
    void watchUntil(Clock::time_point until, bool counting) {
        for (;;) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == MapNotify)
                    fail("a window was mapped while the game was measured: the game ended");
                if (event.type == damageEvent_ + XDamageNotify && counting)
                    count(reinterpret_cast<const XDamageNotifyEvent&>(event));
            }
            const auto now = Clock::now();
            if (now >= until)
                return;
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(ConnectionNumber(display_), &readable);
            const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(until - now);
            timeval timeout{long(wait.count() / 1000000), long(wait.count() % 1000000)};
            select(ConnectionNumber(display_) + 1, &readable, nullptr, nullptr, &timeout);
        }
    }

    // Everything drawn so far has reached us.
    void sync() { XSync(display_, False); }

    int frames = 0;
    int buttonFrames = 0;

private:
    void count(const XDamageNotifyEvent& damage) {
        const auto now = Clock::now();
        if (now - lastDrawing_ > kFrameGap)
            ++frames;
        lastDrawing_ = now;
        if (damage.area.y + damage.area.height > layout::kStart.top) {
            if (now - lastButtonDrawing_ > kFrameGap)
                ++buttonFrames;
            lastButtonDrawing_ = now;
        }
    }

    Display* display_ = nullptr;
    Window window_;
    int left_ = 0;
    int top_ = 0;
    int damageEvent_ = 0;
    Clock::time_point lastDrawing_;
    Clock::time_point lastButtonDrawing_;
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 6)
        fail("usage: measure_play WINDOW PROGRAM_PID SERVER_PID SECONDS CLICKS_PER_SECOND");
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int program = std::atoi(argv[2]);
    const int server = std::atoi(argv[3]);
    const milliseconds length(std::lround(std::atof(argv[4]) * 1000));
    const double clicksPerSecond = std::atof(argv[5]);

    Player player(window);
    const auto start = Clock::now();
    player.click(layout::centreOf(layout::kStart));
    player.watchUntil(start + kSettle, false);
    player.sync();
    player.watchUntil(Clock::now(), false);

    const auto programBefore = threadNanoseconds(program);
    const long long serverBefore = total(threadNanoseconds(server));
    const auto end = start + length;
    int clicks = 0;
    if (clicksPerSecond > 0) {
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1 / clicksPerSecond));
        for (auto next = start + kSettle + period / 2; next < end; next += period) {
            player.watchUntil(next, true);
            player.click(layout::centreOf(layout::kPumps[clicks++ % 5]));
        }
    }
    player.watchUntil(end, true);
    const auto programAfter = threadNanoseconds(program);
    const long long serverTime = total(threadNanoseconds(server)) - serverBefore;

    std::printf("%d %lld %lld %d %d %zu %d %d\n", player.frames,
                total(programAfter) - total(programBefore), serverTime, clicks, player.buttonFrames,
                programAfter.size(), working(programBefore, programAfter),
                scheduledTicks(kSettle, length));
    return 0;
}
