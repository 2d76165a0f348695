#!/usr/bin/env bash
# Plays a game of the real program under a locale and checks that each text it shows has the
# very ink of that text drawn by a bare Qt program in a face known to be good: START, "PUSHU-"
# and the message in the face a bare program draws its text in, the pump captions and the label
# in IPAPGothic. Under a Japanese locale the toolkit's own choice of face drew the "m" of the
# message as a grey block. The captures and the drawings they are checked against are left in
# the given folder to be looked at.
set -euo pipefail
game=$1
textink=$2
locale=$3
pictures=$4
here=$(dirname "$0")
source "$here/../../scripts/lib/xsession.sh"
source "$here/textink.sh"

locale -a | grep -qx "${locale/UTF-8/utf8}" || fail "the locale $locale is not installed (scripts/deps makes it)"
export LANG=$locale LC_ALL=$locale
rm -rf "$pictures"
mkdir -p "$pictures"

start_x_session
"$game" &
game_pid=$!
window=$(wait_for_window "ピロナ2")

expect_text "$window" start.png "$start_face" default $text_px START START
expect_text "$window" start.png "$label_area" IPAPGothic $label_px label 0m

xdotool mousemove --window "$window" "$start_x" "$start_y" click 1
expect_pump_captions "$window"

message=$(wait_for_window "GAME OVER" "$game_over_within")
expect_message_text "$message" default
echo "PUSHU-: beside balloon $(burst_text_beside "$window" default)"

close_game "$game_pid"
[ "$game_status" -eq 0 ] || fail "game exited with status $game_status"
echo "every text drawn as in the good face under $locale"
