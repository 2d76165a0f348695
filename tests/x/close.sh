#!/usr/bin/env bash
# Closes the real game from the window manager at one moment of a game, and expects it to quit
# at once, within the given milliseconds, with status 0 and nothing reported on its error output
# by the sanitizers.
# Moments: before-start, mid-game, fall, message, after-game.
set -euo pipefail
game=$1
moment=$2
quit_within_ms=$3
source "$(dirname "$0")/../../scripts/lib/xsession.sh"

start_x_session
log=$session_dir/game.log
shot=$session_dir/shot.png
pilot_before=$session_dir/pilot-before.png
# Starts the game. Its error output shows in the test's, and is kept to be searched for reports.
launch() {
    "$game" 2> >(tee -a "$log" >&2) &
    game_pid=$!
    window=$(wait_for_window "ピロナ2")
}
launch

# A picture of the game's window, or of the part given as WxH+X+Y; none can be taken of a game
# that has died.
shoot() {
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it was closed"
    picture_of "$window" "$@"
}

pilot_moved() {
    local moved
    shoot "$shot" "$pilot_box"
    moved=$(differing_pixels "$pilot_before" "$shot")
    [ "$moved" != 0 ]
}

case $moment in
before-start) ;;
mid-game)
    start_game "$window"
    # A second of play.
    sleep 1
    if message_up; then fail "the game was over before it could be closed mid-game"; fi
    ;;
fall)
    # The fall lasts a second. On a loaded machine it can pass between two pictures, and then
    # another game is played to catch it.
    for attempt in 1 2 3; do
        start_game "$window"
        shoot "$pilot_before" "$pilot_box"
        poll_for "$game_over_within" pilot_moved || fail "the pilot never fell"
        message_up || break
        ((attempt < 3)) || fail "the message came up before the fall was seen, three times"
        echo "the fall was over before it was seen; another game" >&2
        close_game "$game_pid"
        launch
    done
    ;;
message)
    start_game "$window"
    wait_for_window "GAME OVER" "$game_over_within" >/dev/null
    ;;
after-game)
    start_game "$window"
    dismiss_every_message "$window"
    ;;
*) fail "unknown moment $moment" ;;
esac

close_game "$game_pid"
grep -qE 'Sanitizer|runtime error' "$log" && fail "a sanitizer reported an error"
[ "$game_status" -eq 0 ] || fail "game exited with status $game_status"
[ "$close_ms" -le "$quit_within_ms" ] ||
    fail "the game took $close_ms ms to quit after the close, more than $quit_within_ms ms"
echo "closed at $moment: clean exit $close_ms ms after the close"
