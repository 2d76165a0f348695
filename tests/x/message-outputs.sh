#!/usr/bin/env bash
# A game of the real program, unpumped, on the scale-2 output of a Wayland compositor whose
# outputs are X1 of scale 1 and X2 of scale 2: its message is painted whole on X2, though Qt
# makes the message's window for X1 and moves it to X2 before the compositor places it.
set -euo pipefail
game=$1
here=$(dirname "$0")
source "$here/../../scripts/lib/xsession.sh"
source "$here/../../scripts/lib/compositor.sh"

start_two_outputs weston

# At scale 2 each window pixel is two pixels of the output's window.
scale=2
sea_band_shown() {
    shoot_output X2
    find_client_area "$shot" "$scale"
}

# Weston places a new window on the output under its pointer. A loaded machine may not have passed
# the pointer's move on before the window comes: then the game is started again. Qt 6.8 keeps the
# window's buffer at scale 1 on X2, blown up there, and then the message's buffer never changes
# scale: the test cannot be made.
for attempt in 1 2 3; do
    xdotool mousemove --window "$x2_window" -- -10 -10
    xdotool mousemove --window "$x2_window" 20 20
    start_game_client "$game"
    poll_for 20 sea_band_shown && break
    if [ "$(window_outputs)" = "2 buffer 1" ]; then
        echo "SKIP: this Qt draws the game's window at scale 1 on the output of scale 2"
        exit 77
    fi
    echo "the game's window did not show on X2 (attempt $attempt)" >&2
    kill "$game_pid"
    wait "$game_pid" || true
    ((attempt < 3)) || fail "the game's window never showed its sea band on X2"
done
xdotool mousemove --window "$x2_window" \
    $((client_x + scale * start_x)) $((client_y + scale * start_y)) click 1

expect_message_painted_on X2
echo "message on two outputs test passed"
