#!/usr/bin/env bash
# Closes the real game from the window manager at one moment of a game, and expects it to quit
# at once, within the given milliseconds, with status 0 and nothing reported on its error output
# by the sanitizers.
# Moments: before-start, mid-game, fall, message, after-game.
set -euo pipefail
game=$1
moment=$2
quit_within_ms=$3
source "$(dirname "$0")/xsession.sh"

# Unpumped, the game is over about 6 s after START; leave room for a loaded machine.
readonly game_over_within=30

start_x_session
log=$session_dir/game.log
# Its error output shows in the test's, and is kept to be searched for reports.
"$game" 2> >(tee "$log" >&2) &
game_pid=$!
window=$(wait_for_window "ピロナ2")
shot=$session_dir/shot.png
pilot_before=$session_dir/pilot-before.png

message_up() {
    xdotool search --onlyvisible --name "^GAME OVER\$" >/dev/null 2>&1
}

# A picture of the game's window, or of the part given as WxH+X+Y. It cannot be taken of a game
# that has died, and would wait for it for ever.
shoot() {
    local file=$1 part=${2:-}
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it was closed"
    timeout 10 import -window "$window" ${part:+-crop "$part" +repage} "$file" ||
        fail "no picture of the game's window"
}

start_game() {
    xdotool mousemove --window "$window" 150 240 click 1
    for _ in $(seq 100); do
        shoot "$shot"
        [ "$(convert "$shot" -format '%[hex:p{53,33}]' info:)" = 00FF00 ] && return
        sleep 0.05
    done
    fail "no balloon was drawn after START"
}

# Where the pilot hangs until the fall.
readonly pilot=32x32+144+127

wait_for_fall() {
    shoot "$pilot_before" "$pilot"
    for _ in $(seq $((game_over_within * 20))); do
        shoot "$shot" "$pilot"
        if [ "$(compare -metric AE "$pilot_before" "$shot" null: 2>&1)" != 0 ]; then
            if message_up; then fail "the message came up before the fall was seen"; fi
            return 0
        fi
        sleep 0.02
    done
    fail "the pilot never fell"
}

case $moment in
before-start) ;;
mid-game)
    start_game
    sleep 1
    if message_up; then fail "the game was over before it could be closed mid-game"; fi
    ;;
fall)
    start_game
    wait_for_fall
    ;;
message)
    start_game
    wait_for_window "GAME OVER" "$game_over_within" >/dev/null
    ;;
after-game)
    start_game
    message=$(wait_for_window "GAME OVER" "$game_over_within")
    xdotool windowactivate --sync "$message" key Return
    for _ in $(seq 100); do
        message_up || break
        sleep 0.05
    done
    if message_up; then fail "the message is still up after Return"; fi
    ;;
*) fail "unknown moment $moment" ;;
esac

close_game "$game_pid"
grep -qE 'Sanitizer|runtime error' "$log" && fail "a sanitizer reported an error"
[ "$game_status" -eq 0 ] || fail "game exited with status $game_status"
[ "$close_ms" -le "$quit_within_ms" ] ||
    fail "the game took $close_ms ms to quit after the close, more than $quit_within_ms ms"
echo "closed at $moment: clean exit $close_ms ms after the close"
