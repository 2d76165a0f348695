#!/usr/bin/env bash
# A game of the real program played through the accessibility bus by a real assistive-technology
# client, as a screen reader plays it: tests/x/accessibility.py. The accessibility bus is enabled
# on the test's own session bus, as a desktop does for a screen reader.
set -euo pipefail
game=$1
here=$(dirname "$0")
source "$here/../../scripts/lib/xsession.sh"

start_x_session
enable_accessibility_bus
"$game" &
game_pid=$!
wait_for_window "ピロナ2" >/dev/null
# Debian's own Python, which has pyatspi.
/usr/bin/python3 "$here/accessibility.py" || fail "the game as a screen reader plays it"
close_game "$game_pid"
[ "$game_status" -eq 0 ] || fail "game exited with status $game_status"
