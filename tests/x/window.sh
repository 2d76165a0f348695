#!/usr/bin/env bash
# Starts the real game in its own X server under a window manager, checks the window it shows,
# then closes it from the window manager and expects a clean exit.
set -euo pipefail
game=$1
here=$(dirname "$0")
source "$here/../../scripts/lib/xsession.sh"

start_x_session
"$game" &
game_pid=$!
window=$(wait_for_window "ピロナ2")

geometry=$(xwininfo -id "$window")
grep -q "Width: $client_width" <<<"$geometry" ||
    fail "client area is not $client_width wide: $geometry"
grep -q "Height: $client_height" <<<"$geometry" ||
    fail "client area is not $client_height high: $geometry"

# The window asks for no minimize (8) and no maximize (16) among its Motif functions.
functions=$(xprop -id "$window" _MOTIF_WM_HINTS | awk -F'[=,]' '{print $3}')
(( (functions & 0x18) == 0 )) || fail "window offers minimize or maximize: functions $functions"

# Its first frame: the sea band under the sky, and no balloon before START.
shot=$session_dir/shot.png
scene_drawn() {
    picture_of "$window" "$shot"
    [ "$(pixel_of "$shot" "$sea_x" "$sea_y")" = '#0000FF' ]
}
poll_for 10 scene_drawn || fail "the scene was never drawn"
expect_pixel "$shot" "$sky_x" "$sky_y" '#00FFFF' "sky"
expect_pixel "$shot" "${balloon_x[1]}" "$balloon_y" '#00FFFF' "no balloon before START"

close_game "$game_pid"
[ "$game_status" -eq 0 ] || fail "game exited with status $game_status"
echo "window test passed"
