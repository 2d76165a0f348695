#!/usr/bin/env bash
# Takes the screenshot the metainfo shows, from the real game in a private X server with a
# window manager: halfway into a game with a few pumps, the window with its frame as a desktop
# shows it, blown up pixel for pixel to twice its size, since software centres want it at least
# 620 pixels wide. Give the metainfo the size it prints.
#     desktop/make-screenshot.sh PROGRAM [OUT.png]
set -euo pipefail
game=$1
out=${2:-$(dirname "$0")/screenshot.png}
source "$(dirname "$0")/../scripts/lib/xsession.sh"

start_x_session
"$game" &
game_pid=$!
window=$(wait_for_window "ピロナ2")
xdotool mousemove --window "$window" "$start_x" "$start_y" click 1 mousemove 0 0

# Waits until the middle balloon no longer reaches the pixel this far above its centre; a full
# balloon reaches 26 pixels.
shot=$(mktemp --suffix=.png)
wait_for_middle_balloon_below() {
    local reach=$1
    for _ in $(seq 200); do
        import -window "$window" "$shot"
        [ "$(pixel_of "$shot" "${balloon_x[3]}" $((balloon_y - reach)))" = '#00FFFF' ] && return
        sleep 0.05
    done
    fail "the middle balloon did not shrink below $reach pixels"
}

# A quarter of the air gone, a player pumps the second and the fourth balloon twice; half of it
# gone, while every balloon is still up, is the moment.
wait_for_middle_balloon_below 20
xdotool mousemove --window "$window" $((pump_left[2] + pump_width / 2)) "$pump_middle_y" \
    click --repeat 2 --delay 100 1 \
    mousemove --window "$window" $((pump_left[4] + pump_width / 2)) "$pump_middle_y" \
    click --repeat 2 --delay 100 1 mousemove 0 0
wait_for_middle_balloon_below 14
import -frame -window "$window" "$shot"
xdotool search --onlyvisible --name "^GAME OVER\$" >/dev/null 2>&1 && fail "the game ended too soon"

convert "$shot" -sample 200% -strip -define png:exclude-chunks=date,time "$out"
rm -f "$shot"
close_game "$game_pid"
[ "$game_status" -eq 0 ] || fail "game exited with status $game_status"
echo "$out: $(identify -format '%wx%h' "$out")"
