// P2, the floor of the tick in plain Xlib: what P1 shows, with the least the X protocol needs.
// The static scene is a pixmap on the server, prepared once. Each tick draws the five balloons
// straight into the window over their last image (XFillArc: the sky, then the fill two pixels
// in, as the game does), the label's text with Xft in the label's face when it changes, and each
// picture that moves: the scene copied back where it was, the picture copied where it goes
// (XCopyArea). An exposure copies the whole scene and draws everything again. The schedule is
// the game's: a click starts it, 100 ms to the first tick, 101 - n ms after tick n, never less
// than 16 ms. With --lazy the balloons are drawn again only when their drawn size changes, as
// the game repaints them.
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

constexpr int kWidth = 314;
constexpr int kHeight = 275;
constexpr int kCentresX[] = {53, 107, 160, 213, 267};
constexpr int kCentreY = 33;
constexpr int kFullBalloon = 399; // twips, as drawn at the first tick
constexpr int kLossPerTick = 3;
constexpr int kLabelLeft = 224, kLabelTop = 128, kLabelWidth = 87, kLabelHeight = 40;
constexpr int kCloudTop = 80, kCloudWidth = 32, kCloudHeight = 24;
constexpr int kIslandTop = 175, kIslandSize = 32;
constexpr int kRestartPast = 5000;

int toPixels(int twips) {
    return int(std::lround(twips / 15.0));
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

        window_ = XCreateSimpleWindow(display_, root, 0, 0, kWidth, kHeight, 0, colours_.black,
                                      colours_.sky);
        XSetWindowBackgroundPixmap(display_, window_, None);
        XStoreName(display_, window_, lazy ? "P2 lazy" : "P2");
        XSizeHints hints{};
        hints.flags = PMinSize | PMaxSize;
        hints.min_width = hints.max_width = kWidth;
        hints.min_height = hints.max_height = kHeight;
        XSetWMNormalHints(display_, window_, &hints);
        XSelectInput(display_, window_, ExposureMask | ButtonPressMask);
        gc_ = XCreateGC(display_, window_, 0, nullptr);

        scene_ = XCreatePixmap(display_, window_, kWidth, kHeight, DefaultDepth(display_, screen));
        fill(scene_, colours_.sky, 0, 0, kWidth, kHeight);
        fill(scene_, colours_.sea, 0, 200, kWidth, kHeight - 200);
        XSetForeground(display_, gc_, colours_.white);
        for (int x : kCentresX)
            XDrawLine(display_, scene_, gc_, x, 60, 147, 127);
        for (int x : kCentresX)
            disc(scene_, x, radius(), colours_.sky);
        drawPilot(144, 127);
        cloud_ = XCreatePixmap(display_, window_, kCloudWidth, kCloudHeight,
                               DefaultDepth(display_, screen));
        fill(cloud_, colours_.sky, 0, 0, kCloudWidth, kCloudHeight);
        XSetForeground(display_, gc_, colours_.white);
        XFillArc(display_, cloud_, gc_, 1, 4, 29, 18, 0, 360 * 64);
        XSetForeground(display_, gc_, colours_.black);
        XDrawArc(display_, cloud_, gc_, 1, 4, 29, 18, 0, 360 * 64);
        island_ = XCreatePixmap(display_, window_, kIslandSize, kIslandSize,
                                DefaultDepth(display_, screen));
        fill(island_, colours_.sky, 0, 0, kIslandSize, kIslandSize);
        fill(island_, colours_.sea, 0, 27, kIslandSize, 5);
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

    void disc(Drawable to, int x, int radius, unsigned long colour) {
        XSetForeground(display_, gc_, colour);
        XFillArc(display_, to, gc_, x - radius, kCentreY - radius, 2 * radius, 2 * radius, 0,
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
            disc(window_, kCentresX[k], radius(), colours_.sky);
            disc(window_, kCentresX[k], radius() - 2, colours_.fills[k]);
        }
    }

    void drawLabel() {
        fill(window_, colours_.sky, kLabelLeft, kLabelTop, kLabelWidth, kLabelHeight);
        const auto* text = reinterpret_cast<const FcChar8*>(label_.c_str());
        XGlyphInfo extents;
        XftTextExtentsUtf8(display_, font_, text, int(label_.size()), &extents);
        XftDrawStringUtf8(text_, &textColour_, font_, kLabelLeft + kLabelWidth - extents.xOff,
                          kLabelTop + font_->ascent, text, int(label_.size()));
    }

    void drawAll() {
        XCopyArea(display_, scene_, window_, gc_, 0, 0, kWidth, kHeight, 0, 0);
        if (ticks_ > 0)
            drawBalloons();
        drawLabel();
        XCopyArea(display_, cloud_, window_, gc_, 0, 0, kCloudWidth, kCloudHeight, cloudX_,
                  kCloudTop);
        XCopyArea(display_, island_, window_, gc_, 0, 0, kIslandSize, kIslandSize, islandX_,
                  kIslandTop);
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
        drift(cloudLeft_, 10, cloudX_, cloud_, kCloudTop, kCloudWidth, kCloudHeight);
        drift(islandLeft_, 50, islandX_, island_, kIslandTop, kIslandSize, kIslandSize);
        XFlush(display_);
    }

    // Moves a picture `step` twips to the right, starting again at the left edge once past
    // the restart.
    void drift(int& left, int step, int& x, Pixmap picture, int top, int width, int height) {
        left += step;
        const int now = toPixels(left);
        if (left > kRestartPast)
            left = 1;
        if (now == x)
            return;
        XCopyArea(display_, scene_, window_, gc_, x, top, width, height, x, top);
        XCopyArea(display_, picture, window_, gc_, 0, 0, width, height, now, top);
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
    int cloudX_ = 40;
    int islandX_ = 56;
};

} // namespace

int main(int argc, char* argv[]) {
    Peer peer(argc > 1 && std::string(argv[1]) == "--lazy");
    peer.run();
}
