#!/usr/bin/env bash
# Plays one whole game of the real program in its own X server: START with a real pointer, the
# balloons appear, nobody pumps, the game ends with its message (or two), dismissed, and the
# frozen window is closed from the window manager.
set -euo pipefail
game=$1
source "$(dirname "$0")/xsession.sh"

start_x_session
"$game" &
game_pid=$!
window=$(wait_for_window "ピロナ2")

xdotool mousemove --window "$window" 150 240 click 1
sleep 1
shot=$session_dir/shot.png
import -window "$window" "$shot"
expect_pixel "$shot" 53 33 '#00FF00' "balloon 1 after START"
expect_pixel "$shot" 107 33 '#0000FF' "balloon 2 after START"
expect_pixel "$shot" 267 33 '#FFFF00' "balloon 5 after START"

message_up() { xdotool search --onlyvisible --name "^GAME OVER\$" >/dev/null 2>&1; }
dismiss() {
    xdotool windowactivate --sync "$1" key Return
    for _ in $(seq 100); do
        message_up || return 0
        sleep 0.05
    done
    fail "the message is still up"
}

# Frozen: once the tick that ended the game has finished its last steps, nothing moves any more,
# and the pilot has fallen out of the window. When two balloons burst in that tick, the pilot
# falls once more after the first message, and a second message follows it.
frozen=$session_dir/frozen.png
message=$(wait_for_window "GAME OVER" 60)
over=''
for _ in 1 2 3 4 5; do
    dismiss "$message"
    kill -0 "$game_pid" 2>/dev/null || fail "the game quit when the message was dismissed"
    sleep 0.5
    import -window "$window" "$shot"
    sleep 0.5
    import -window "$window" "$frozen"
    if ! message_up && [ "$(compare -metric AE "$shot" "$frozen" null: 2>&1)" = 0 ]; then
        over=yes
        break
    fi
    message=$(wait_for_window "GAME OVER" 10)
done
[ -n "$over" ] || fail "the window changed after the game"
expect_pixel "$shot" 160 140 '#00FFFF' "the pilot has fallen out of the window"

close_game "$game_pid"
[ "$game_status" -eq 0 ] || fail "game exited with status $game_status"
echo "game test passed"
