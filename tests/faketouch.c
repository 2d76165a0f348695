// Touches KWin's screen as fingers do, through KDE's fake input protocol, for the tests of the
// real program under KWin. It reads one command a line: "down ID X Y" lands finger ID at X, Y
// (in the compositor's logical pixels), "motion ID X Y" slides it there and "up ID" lifts it.
// Each is sent in a touch frame of its own, and printed once the compositor has taken it.
// KWin offers the protocol only to a program its launcher entry names (see compositor.sh).

#include "fake-input-client-protocol.h"

#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

// Touches came with version 2; the protocol as built knows up to version 4.
enum { kTouchVersion = 2, kKnownVersion = 4 };

static struct org_kde_kwin_fake_input* fake_input;

static void announced(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= kTouchVersion)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface,
                                      version < kKnownVersion ? version : kKnownVersion);
}

static void withdrawn(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registry_listener = {announced, withdrawn};

// Waits until the compositor has taken every request sent; false if it broke the connection.
static int taken(struct wl_display* display) {
    if (wl_display_roundtrip(display) >= 0)
        return 1;
    fputs("faketouch: the compositor broke the connection\n", stderr);
    return 0;
}

// Sends the command's touch and its frame; false for a line that is no command.
static int touch(const char* command) {
    unsigned id;
    double x, y;
    if (sscanf(command, "down %u %lf %lf", &id, &x, &y) == 3)
        org_kde_kwin_fake_input_touch_down(fake_input, id, wl_fixed_from_double(x),
                                           wl_fixed_from_double(y));
    else if (sscanf(command, "motion %u %lf %lf", &id, &x, &y) == 3)
        org_kde_kwin_fake_input_touch_motion(fake_input, id, wl_fixed_from_double(x),
                                             wl_fixed_from_double(y));
    else if (sscanf(command, "up %u", &id) == 1)
        org_kde_kwin_fake_input_touch_up(fake_input, id);
    else
        return 0;
    org_kde_kwin_fake_input_touch_frame(fake_input);
    return 1;
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fputs("faketouch: no Wayland compositor to connect to\n", stderr);
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    if (wl_display_roundtrip(display) < 0 || !fake_input) {
        fputs("faketouch: the compositor offers no org_kde_kwin_fake_input with touches\n", stderr);
        return 1;
    }
    // KWin 6 gives its seat a touch screen once it has granted this.
    org_kde_kwin_fake_input_authenticate(fake_input, "pomaru tests", "fingers on the game");
    if (!taken(display))
        return 1;
    char command[256];
    while (fgets(command, sizeof command, stdin)) {
        if (!touch(command)) {
            fprintf(stderr, "faketouch: not a command: %s", command);
            return 2;
        }
        if (!taken(display))
            return 1;
        fputs(command, stdout);
        fflush(stdout);
    }
    wl_display_disconnect(display);
    return 0;
}
