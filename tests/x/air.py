#!/usr/bin/python3
"""Tells each pump's air as a screen reader reads it, once for every line it is given: the five
shares of a full balloon, in percent, on one line."""

import sys

from reader import air_of, descendant, poll, pumps_of, the_game

app = poll(30, "no game on the accessibility bus", the_game)
window = poll(10, "no window named ピロナ2", lambda: descendant(app, "ピロナ2"))
pumps = pumps_of(window)
for _ in sys.stdin:
    # Read afresh: the bindings keep a description once read.
    for pump in pumps:
        pump.clear_cache()
    print(" ".join(str(air_of(pump)) for pump in pumps), flush=True)
