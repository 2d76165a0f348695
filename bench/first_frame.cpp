// Starts a program and waits for its window of the given size to show its first frame: the
// first drawing the X server sees in it. Prints the program's process id, the milliseconds from
// its start to that frame, the processor time it had used by then (ms, all its threads) and its
// resident memory then (kB), and leaves it running.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "first_frame: %s\n", why);
    std::exit(1);
}

long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    fail("no resident memory in the program's status");
}

double processorMilliseconds(pid_t pid) {
    std::error_code error;
    long long ns = 0;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long taskNs = 0;
        schedstat >> taskNs;
        ns += taskNs;
    }
    if (error)
        fail("the program is gone");
    return ns / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4)
        fail("usage: first_frame WIDTH HEIGHT PROGRAM [ARGUMENT...]");
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("no X display");
    int damageEvents = 0;
    int damageErrors = 0;
    if (!XDamageQueryExtension(display, &damageEvents, &damageErrors))
        fail("the X server has no DAMAGE extension");
    // Every new top-level window is reported, before the program can map it and draw.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    pid_t pid = 0;
    // Our output is the figures alone, and whoever reads it to its end must not wait for the
    // program: its output goes to the error output.
    posix_spawn_file_actions_t output;
    posix_spawn_file_actions_init(&output);
    posix_spawn_file_actions_adddup2(&output, STDERR_FILENO, STDOUT_FILENO);
    if (posix_spawn(&pid, argv[3], &output, nullptr, argv + 3, environ) != 0)
        fail("cannot start the program");

    // A loaded machine may take seconds; a program that shows nothing in this time never will.
    const auto giveUp = start + std::chrono::seconds(30);
    for (XEvent event;;) {
        if (!XPending(display)) {
            if (Clock::now() > giveUp)
                fail("the program showed no frame");
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                fail("the program ended before it showed a frame");
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(ConnectionNumber(display), &readable);
            timeval poll{0, 100000};
            select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &poll);
            continue;
        }
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.width == width &&
            event.xcreatewindow.height == height) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            XSync(display, False);
        } else if (event.type == damageEvents + XDamageNotify) {
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::printf("%d %.1f %.1f %ld\n", pid, ms, processorMilliseconds(pid),
                        residentKilobytes(pid));
            return 0;
        }
    }
}
