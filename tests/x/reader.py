"""What the tests of the real program read through the accessibility bus, as a screen reader
reads it, with pyatspi, the library Orca reads programs with."""

import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi

# Unpumped, a game is over about 6 s after START; a loaded machine needs far more.
PATIENCE = 60


def fail(message):
    sys.exit(f"FAIL: {message}")


def within(seconds, condition):
    """Whether the condition comes true within the given seconds, polled every 50 ms; what it
    gave if so."""
    deadline = time.monotonic() + seconds
    while True:
        found = condition()
        if found or time.monotonic() > deadline:
            return found
        time.sleep(0.05)


def poll(seconds, what, condition):
    return within(seconds, condition) or fail(f"{what} within {seconds} s")


def the_game():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "ピロナ2":
            return app
    return None


# Roles by their constants: their names change between releases of AT-SPI ("push button" in
# Debian 12's, "button" in Debian 13's).
def descendant(root, name, role=None):
    return pyatspi.findDescendant(
        root, lambda o: o.name == name and (role is None or o.getRole() == role)
    )


def pumps_of(window):
    return [
        descendant(window, f"空気入れ{digit}", pyatspi.ROLE_PUSH_BUTTON) for digit in "１２３４５"
    ]


def air_of(pump):
    """The share of a full balloon a pump's description tells, in percent."""
    found = re.fullmatch(r"風船の空気は満タンの(\d+)%", pump.description)
    if not found:
        fail(f"{pump.name} is described as {pump.description!r}")
    return int(found[1])
