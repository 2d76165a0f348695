#!/usr/bin/env bash
# Plays one whole game of the real program under valgrind's memory checker: START, the game runs
# down unpumped, every "GAME OVER" message is dismissed, the window is closed. Any invalid read or
# write, use of uninitialised memory or other error from the checker fails the test.
set -euo pipefail
game=$1
suppressions=$(dirname "$0")/../valgrind.supp
source "$(dirname "$0")/../../scripts/lib/xsession.sh"

# Everything runs tens of times slower under the checker.
readonly patience=120
readonly next_burst_within=20

start_x_session
log=$session_dir/valgrind.log
valgrind --tool=memcheck --error-exitcode=99 --suppressions="$suppressions" --log-file="$log" \
    "$game" &
game_pid=$!
window=$(wait_for_window "ピロナ2" "$patience")

start_game "$window" "$patience"
dismiss_every_message "$window" "$patience" "$next_burst_within"

close_game "$game_pid" "$patience"
if [ "$game_status" -ne 0 ] || grep -qE 'Invalid (read|write)' "$log"; then
    cat "$log" >&2
    fail "game exited with status $game_status under valgrind"
fi
echo "valgrind test passed: $messages_dismissed message(s)"
