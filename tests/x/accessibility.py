#!/usr/bin/python3
"""Plays a game of the real program as a screen reader does, through the accessibility bus with
pyatspi, the library Orca reads programs with: the controls' names and roles, START pressed with
its Press action, the hidden START pressed again to no effect, each pump telling its balloon's
air, and the "GAME OVER" box. The balloons are kept up by pressing the pumps the same way."""

import re
import time

# First, as it picks the release of AT-SPI's bindings that pyatspi loads.
from reader import PATIENCE, air_of, descendant, fail, poll, pumps_of, the_game, within

import pyatspi
from gi.repository import GLib

# From START until the ticks come at the timer's floor, a tenth of a second after the 85th tick.
STEADY_METRES = 20


def action(obj, name):
    actions = obj.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) == name:
            return lambda: actions.doAction(index)
    fail(f"{obj.name} has no {name} action")


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def metres(label):
    found = re.fullmatch(r"(\d+)m", label.name)
    if not found:
        fail(f"the label reads {label.name!r}")
    return int(found[1])


app = poll(30, "no game on the accessibility bus", the_game)
window = poll(10, "no window named ピロナ2", lambda: descendant(app, "ピロナ2"))
for name, role in [
    ("空気入れ１", pyatspi.ROLE_PUSH_BUTTON),
    ("空気入れ２", pyatspi.ROLE_PUSH_BUTTON),
    ("空気入れ３", pyatspi.ROLE_PUSH_BUTTON),
    ("空気入れ４", pyatspi.ROLE_PUSH_BUTTON),
    ("空気入れ５", pyatspi.ROLE_PUSH_BUTTON),
    ("START", pyatspi.ROLE_PUSH_BUTTON),
    ("パイロット", pyatspi.ROLE_IMAGE),
    ("雲", pyatspi.ROLE_IMAGE),
    ("島", pyatspi.ROLE_IMAGE),
    ("0m", pyatspi.ROLE_LABEL),
]:
    if not descendant(window, name, role):
        fail(f"no {pyatspi.Atspi.role_get_name(role)} named {name}")
pumps = pumps_of(window)
press_pump = [action(pump, "Press") for pump in pumps]
start = descendant(window, "START", pyatspi.ROLE_PUSH_BUTTON)
label = descendant(window, "0m", pyatspi.ROLE_LABEL)
for pump in pumps:
    if air_of(pump) != 100:
        fail(f"{pump.name} tells {pump.description!r} before START")

action(start, "Press")()
poll(10, "START still shows after its Press", lambda: not showing(start))
poll(10, "the distance did not grow after START", lambda: metres(label) > 0)


def fly(seconds, also=None):
    """Keeps every balloon up for the given seconds, pressing each pump every 50 ms, and calls
    `also` every 150 ms if given; returns the metres flown meanwhile."""
    begin = metres(label)
    deadline = time.monotonic() + seconds
    next_also = time.monotonic()
    while time.monotonic() < deadline:
        for press in press_pump:
            press()
        if also and time.monotonic() >= next_also:
            also()
            next_also += 0.15
        time.sleep(0.05)
    return metres(label) - begin


deadline = time.monotonic() + PATIENCE
while metres(label) < STEADY_METRES:
    if time.monotonic() > deadline:
        fail(f"the game did not reach {STEADY_METRES} m within {PATIENCE} s")
    fly(0.2)

# Pressed again, the hidden START would set the timer back to its first interval at each press,
# and the game would fly less than half as far.
press_hidden_start = action(start, "Press")
alone = pressed = 0
for _ in range(2):
    alone += fly(2)
    pressed += fly(2, also=press_hidden_start)
print(f"metres in 4 s: {alone} without pressing the hidden START, {pressed} pressing it")
if pressed < 0.75 * alone:
    fail(f"the hidden START slowed the game: {pressed} m against {alone} m")
if showing(start):
    fail("START shows again after its Press")

# A reader that keeps what it is told, as Orca does in its event loop: the description read when
# a pump takes the focus is what its balloon holds then, told once, and nothing is told before.
third = pumps[2]
told = []
seen = {}


def on_event(event):
    if event.source != third:
        return
    if event.type.startswith("object:property-change"):
        told.append(event.any_data)
    elif event.detail1 == 1:
        seen["at focus"] = air_of(third)
        third.clear_cache()
        seen["held"] = air_of(third)
        pyatspi.Registry.stop()


def pump_all_but_the_third():
    for k in (0, 1, 3, 4):
        press_pump[k]()
    return True


def take_the_focus():
    seen["told before"] = len(told)
    action(third, "SetFocus")()
    return False


def give_up():
    pyatspi.Registry.stop()
    return False


# Read once, and kept.
first_read = air_of(third)
events = ["object:property-change:accessible-description", "object:state-changed:focused"]
pyatspi.Registry.registerEventListener(on_event, *events)
pumping = GLib.timeout_add(50, pump_all_but_the_third)
# Meanwhile the third balloon runs down by 3 a tick.
GLib.timeout_add(1000, take_the_focus)
GLib.timeout_add(PATIENCE * 1000, give_up)
pyatspi.Registry.start()
GLib.source_remove(pumping)
pyatspi.Registry.deregisterEventListener(on_event, *events)
if "at focus" not in seen:
    fail("the third pump did not take the focus")
print(f"the third pump: {first_read}% when first read, {seen['at focus']}% read at its focus, "
      f"{seen['held']}% in its balloon")
if seen["told before"]:
    fail(f"{seen['told before']} descriptions were told while the game went on")
if len(told) != 1:
    fail(f"the focus told {len(told)} descriptions, not one")
if not seen["at focus"] < first_read or abs(seen["at focus"] - seen["held"]) > 10:
    fail("the description read at the focus is not the balloon's air")

# Each description follows its balloon: the third, no longer pumped, runs down to its burst.
lowest = 100
deadline = time.monotonic() + PATIENCE
while not descendant(app, "GAME OVER"):
    if time.monotonic() > deadline:
        fail(f"the third balloon did not burst within {PATIENCE} s")
    pump_all_but_the_third()
    time.sleep(0.05)
    airs = [air_of(pump) for pump in pumps]
    # Half full at the least: on a loaded machine the presses come late, but an unpumped balloon
    # runs empty in about a second.
    if min(airs[:2] + airs[3:]) < 50:
        fail(f"a pumped balloon is described as {airs}")
    lowest = min(lowest, airs[2])
# Below 10 of 400 when it bursts, and so through the fall.
if lowest > 2:
    fail(f"the third balloon's description went no lower than {lowest}%")

# The game over, as a screen reader reads it: an alert with the metres and an OK button.
messages = 0
while True:
    box = poll(PATIENCE, "no GAME OVER box", lambda: descendant(app, "GAME OVER"))
    if box.getRole() != pyatspi.ROLE_ALERT:
        fail(f"the GAME OVER box is a {box.getRoleName()}")
    prompt = f" {label.name}"
    if not descendant(box, prompt, pyatspi.ROLE_LABEL):
        fail(f"the GAME OVER box does not read {prompt!r}")
    action(descendant(box, "OK", pyatspi.ROLE_PUSH_BUTTON), "Press")()
    messages += 1
    poll(10, "the GAME OVER box stayed", lambda: not descendant(app, "GAME OVER"))
    # Two balloons may burst in one tick: the second's fall and box follow the first box.
    if not within(5, lambda: descendant(app, "GAME OVER")):
        break
    if messages == 5:
        fail("more boxes came than the five balloons can burst")
print(f"accessibility test passed: {messages} GAME OVER box(es)")
