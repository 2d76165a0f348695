// P2, the floor of the tick in plain Xlib: what P1 shows, with the least the X protocol needs.
// The static scene is a pixmap on the server, prepared once. Each tick draws the five balloons
// straight into the window over their last image (XFillArc: the sky, then the fill two pixels
// in, as the game does), the label's text with Xft in the label's face when it changes, and each
// picture that moves: the scene copied back where it was, the picture copied where it goes
// (XCopyArea). An exposure copies the whole scene and draws everything again. The schedule is
// the game's: a click starts it, 100 ms to the first tick, 101 - n ms after tick n, never less
// than 16 ms. With --lazy the balloons are drawn again only when their drawn size changes, as
// the game repaints them.
#include "layout.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using layout::kClientHeight;
using layout::kClientWidth;
using layout::kCloud;
using layout::kIsland;
using layout::kLabel;

constexpr int kFullBalloon = 399; // twips, as drawn at the first tick
constexpr int kLossPerTick = 3;
constexpr int kRestartPast = 5000;

int toPixels(int twips) {
    return int(std::lround(twips / 15.0));
}

// A line's end on whole pixels, as X draws it.
int rounded(double pixels) {
    return int(std::lround(pixels));
}

struct Colours {
    unsigned long sky, sea, white, black, grass, skin;
    unsigned long fills[5];
};

class Peer {
public:
    explicit Peer(bool lazy) : lazy_(lazy) {
        display_ = XOpenDisplay(nullptr);
        if (!display_) {
            std::fprintf(stderr, "peer_xlib: no X display\n");
            std::exit(1);
        }
        const int screen = DefaultScreen(display_);
        const Window root = RootWindow(display_, screen);
        colours_ = {colour(0, 255, 255),
                    colour(0, 0, 255),
                    colour(255, 255, 255),
                    colour(0, 0, 0),
                    colour(0, 128, 0),
                    colour(255, 219, 170),
                    {colour(0, 255, 0), colour(0, 0, 255), colour(255, 0, 0), colour(255, 0, 255),
                     colour(255, 255, 0)}};

        window_ = XCreateSimpleWindow(display_, root, 0, 0, kClientWidth, kClientHeight, 0,
                                      colours_.black, colours_.sky);
        XSetWindowBackgroundPixmap(display_, window_, None);
        XStoreName(display_, window_, lazy ? "P2 lazy" : "P2");
        XSizeHints hints{};
        hints.flags = PMinSize | PMaxSize;
        hints.min_width = hints.max_width = kClientWidth;
        hints.min_height = hints.max_height = kClientHeight;
        XSetWMNormalHints(display_, window_, &hints);
        XSelectInput(display_, window_, ExposureMask | ButtonPressMask);
        gc_ = XCreateGC(display_, window_, 0, nullptr);

        scene_ = XCreatePixmap(display_, window_, kClientWidth, kClientHeight,
                               DefaultDepth(display_, screen));
        fill(scene_, colours_.sky, 0, 0, kClientWidth, kClientHeight);
        fill(scene_, colours_.sea, 0, layout::kSeaTop, kClientWidth,
             kClientHeight - layout::kSeaTop);
        XSetForeground(display_, gc_, colours_.white);
        const layout::PointF meet = layout::kStringsMeet;
        for (const layout::PointF& foot : layout::kStringFeet)
            XDrawLine(display_, scene_, gc_, rounded(foot.x), rounded(foot.y), rounded(meet.x),
                      rounded(meet.y));
        for (layout::Point centre : layout::kBalloonCentres)
            disc(scene_, centre, radius(), colours_.sky);
        drawPilot(layout::kPilot.left, layout::kPilot.top);
        cloud_ = XCreatePixmap(display_, window_, kCloud.width, kCloud.height,
                               DefaultDepth(display_, screen));
        fill(cloud_, colours_.sky, 0, 0, kCloud.width, kCloud.height);
        XSetForeground(display_, gc_, colours_.white);
        XFillArc(display_, cloud_, gc_, 1, 4, 29, 18, 0, 360 * 64);
        XSetForeground(display_, gc_, colours_.black);
        XDrawArc(display_, cloud_, gc_, 1, 4, 29, 18, 0, 360 * 64);
        island_ = XCreatePixmap(display_, window_, kIsland.width, kIsland.height,
                                DefaultDepth(display_, screen));
        fill(island_, colours_.sky, 0, 0, kIsland.width, kIsland.height);
        fill(island_, colours_.sea, 0, 27, kIsland.width, 5);
        XSetForeground(display_, gc_, colours_.grass);
        XFillArc(display_, island_, gc_, 2, 12, 28, 30, 0, 180 * 64);

        Visual* visual = DefaultVisual(display_, screen);
        const Colormap colormap = DefaultColormap(display_, screen);
        font_ =
            XftFontOpenName(display_, screen, "ＭＳ Ｐゴシック,MS PGothic,IPAPGothic:pixelsize=35");
        text_ = XftDrawCreate(display_, window_, visual, colormap);
        const XRenderColor black{0, 0, 0, 0xffff};
        XftColorAllocValue(display_, visual, colormap, &black, &textColour_);
        XMapWindow(display_, window_);
    }

    void run() {
        const int connection = ConnectionNumber(display_);
        for (;;) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == Expose && event.xexpose.count == 0)
                    drawAll();
                else if (event.type == ButtonPress && !started_) {
                    started_ = true;
                    nextTick_ = Clock::now() + std::chrono::milliseconds(100);
                }
            }
            int timeout = -1;
            if (started_) {
                const auto now = Clock::now();
                if (now >= nextTick_) {
                    tick();
                    continue;
                }
                timeout =
                    int(std::chrono::ceil<std::chrono::milliseconds>(nextTick_ - now).count());
            }
            pollfd readable{connection, POLLIN, 0};
            poll(&readable, 1, timeout);
        }
    }

private:
    unsigned long colour(unsigned short red, unsigned short green, unsigned short blue) {
        XColor colour{0,
                      static_cast<unsigned short>(red * 257),
                      static_cast<unsigned short>(green * 257),
                      static_cast<unsigned short>(blue * 257),
                      0,
                      0};
        XAllocColor(display_, DefaultColormap(display_, DefaultScreen(display_)), &colour);
        return colour.pixel;
    }

    void fill(Drawable to, unsigned long colour, int x, int y, int width, int height) {
        XSetForeground(display_, gc_, colour);
        XFillRectangle(display_, to, gc_, x, y, width, height);
    }

    void disc(Drawable to, layout::Point centre, int radius, unsigned long colour) {
        XSetForeground(display_, gc_, colour);
        XFillArc(display_, to, gc_, centre.x - radius, centre.y - radius, 2 * radius, 2 * radius, 0,
                 360 * 64);
    }

    void drawPilot(int x, int y) {
        fill(scene_, colours_.grass, x + 10, y + 12, 12, 14);
        XSetForeground(display_, gc_, colours_.skin);
        XFillArc(display_, scene_, gc_, x + 11, y + 2, 10, 10, 0, 360 * 64);
    }

    int radius() const { return toPixels(size_) + 1; }

    void drawBalloons() {
        for (int k = 0; k < 5; ++k) {
            disc(window_, layout::kBalloonCentres[k], radius(), colours_.sky);
            disc(window_, layout::kBalloonCentres[k], radius() - 2, colours_.fills[k]);
        }
    }

    void drawLabel() {
        fill(window_, colours_.sky, kLabel.left, kLabel.top, kLabel.width, kLabel.height);
        const auto* text = reinterpret_cast<const FcChar8*>(label_.c_str());
        XGlyphInfo extents;
        XftTextExtentsUtf8(display_, font_, text, int(label_.size()), &extents);
        XftDrawStringUtf8(text_, &textColour_, font_, kLabel.left + kLabel.width - extents.xOff,
                          kLabel.top + font_->ascent, text, int(label_.size()));
    }

    void drawAll() {
        XCopyArea(display_, scene_, window_, gc_, 0, 0, kClientWidth, kClientHeight, 0, 0);
        if (ticks_ > 0)
            drawBalloons();
        drawLabel();
        XCopyArea(display_, cloud_, window_, gc_, 0, 0, kCloud.width, kCloud.height, cloudX_,
                  kCloud.top);
        XCopyArea(display_, island_, window_, gc_, 0, 0, kIsland.width, kIsland.height, islandX_,
                  kIsland.top);
        XFlush(display_);
    }

    void tick() {
        ++ticks_;
        nextTick_ = Clock::now() + std::chrono::milliseconds(std::max(101 - ticks_, 16));
        const int before = radius();
        size_ = kFullBalloon - kLossPerTick * (ticks_ - 1);
        // The first tick shows the balloons, whose size has not changed yet.
        if (!lazy_ || ticks_ == 1 || radius() != before)
            drawBalloons();
        distance_ += 0.2;
        const std::string label = std::to_string(int(distance_)) + "m";
        if (label != label_) {
            label_ = label;
            drawLabel();
        }
        drift(cloudLeft_, 10, cloudX_, cloud_, kCloud);
        drift(islandLeft_, 50, islandX_, island_, kIsland);
        XFlush(display_);
    }

    // Moves a picture `step` twips to the right, starting again at the left edge once past
    // the restart.
    void drift(int& left, int step, int& x, Pixmap picture, layout::Box box) {
        left += step;
        const int now = toPixels(left);
        if (left > kRestartPast)
            left = 1;
        if (now == x)
            return;
        XCopyArea(display_, scene_, window_, gc_, x, box.top, box.width, box.height, x, box.top);
        XCopyArea(display_, picture, window_, gc_, 0, 0, box.width, box.height, now, box.top);
        x = now;
    }

    Display* display_ = nullptr;
    Window window_ = 0;
    GC gc_ = nullptr;
    Colours colours_{};
    Pixmap scene_ = 0;
    Pixmap cloud_ = 0;
    Pixmap island_ = 0;
    XftFont* font_ = nullptr;
    XftDraw* text_ = nullptr;
    XftColor textColour_{};
    bool lazy_;
    bool started_ = false;
    Clock::time_point nextTick_;
    int ticks_ = 0;
    int size_ = kFullBalloon;
    double distance_ = 0;
    std::string label_ = "0m";
    int cloudLeft_ = 1;
    int islandLeft_ = 1;
    // Where the pictures are shown: at first where the game lays them out.
    int cloudX_ = kCloud.left;
    int islandX_ = kIsland.left;
};

} // namespace

int main(int argc, char* argv[]) {
    Peer peer(argc > 1 && std::string(argv[1]) == "--lazy");
    peer.run();
}
