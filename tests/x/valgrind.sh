#!/usr/bin/env bash
# Plays one whole game of the real program under valgrind's memory checker: START, the game runs
# down unpumped, the "GAME OVER" message is dismissed, the window is closed. Any invalid read or
# write, use of uninitialised memory or other error from the checker fails the test.
set -euo pipefail
game=$1
suppressions=$(dirname "$0")/../valgrind.supp
source "$(dirname "$0")/xsession.sh"

# Everything runs tens of times slower under the checker.
readonly patience=120

start_x_session
log=$session_dir/valgrind.log
valgrind --tool=memcheck --error-exitcode=99 --suppressions="$suppressions" --log-file="$log" \
    "$game" &
game_pid=$!
window=$(wait_for_window "ピロナ2" "$patience")

xdotool mousemove --window "$window" 150 240 click 1
message=$(wait_for_window "GAME OVER" "$patience")
xdotool windowactivate --sync "$message" key Return
message_up() {
    xdotool search --onlyvisible --name "^GAME OVER\$" >/dev/null 2>&1
}
for _ in $(seq $((patience * 20))); do
    message_up || break
    sleep 0.05
done
if message_up; then fail "the message is still up after Return"; fi

close_game "$game_pid" "$patience"
if [ "$game_status" -ne 0 ] || grep -qE 'Invalid (read|write)' "$log"; then
    cat "$log" >&2
    fail "game exited with status $game_status under valgrind"
fi
echo "valgrind test passed"
