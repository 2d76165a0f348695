#!/usr/bin/env bash
# Plays one whole game of the real program in its own X server: START with a real pointer, the
# balloons appear, nobody pumps, the game ends with a message for each balloon that burst, each
# dismissed, and the frozen window is closed from the window manager.
set -euo pipefail
game=$1
source "$(dirname "$0")/../../scripts/lib/xsession.sh"

start_x_session
"$game" &
game_pid=$!
window=$(wait_for_window "ピロナ2")
shot=$session_dir/shot.png
frozen=$session_dir/frozen.png

start_game "$window"
picture_of "$window" "$shot"
expect_pixel "$shot" "${balloon_x[1]}" "$balloon_y" '#00FF00' "balloon 1 after START"
expect_pixel "$shot" "${balloon_x[2]}" "$balloon_y" '#0000FF' "balloon 2 after START"
expect_pixel "$shot" "${balloon_x[5]}" "$balloon_y" '#FFFF00' "balloon 5 after START"

dismiss_every_message "$window"
has_ended "$game_pid" && fail "the game quit when the message was dismissed"
bursts=$(bursts_shown "$window")
[ "$bursts" -eq "$messages_dismissed" ] ||
    fail "$messages_dismissed messages were shown for $bursts balloons that burst"

# Frozen: the pilot has fallen out of the window, and for half a second nothing moves.
picture_of "$window" "$shot"
expect_pixel "$shot" "$pilot_x" "$pilot_y" '#00FFFF' "the pilot has fallen out of the window"
sleep 0.5
picture_of "$window" "$frozen"
changed=$(differing_pixels "$shot" "$frozen")
[ "$changed" = 0 ] || fail "the window changed after the game, in $changed pixels"

close_game "$game_pid"
[ "$game_status" -eq 0 ] || fail "game exited with status $game_status"
echo "game test passed: $messages_dismissed message(s), one for each balloon that burst"
