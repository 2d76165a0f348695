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
source "$(dirname "$0")/xsession.sh"

# 9 points, the toolkit's default size, at 96 dots to the inch; the label's own size.
readonly text_px=12 label_px=35

locale -a | grep -qx "${locale/UTF-8/utf8}" || fail "the locale $locale is not installed (scripts/deps makes it)"
export LANG=$locale LC_ALL=$locale
rm -rf "$pictures"
mkdir -p "$pictures"

start_x_session
"$game" &
game_pid=$!
window=$(wait_for_window "ピロナ2")

# Shoots the window into the file `shot` until the text in its part WxH+X+Y is one of the
# texts drawn in the face at the size, and says which; a window just shown or changed may not
# have been painted yet.
expect_text() {
    local window=$1 shot=$2 part=$3 face=$4 size=$5 name=$6
    shift 6
    local drawing=$pictures/$name-drawn.png seen status deadline=$((SECONDS + 20))
    while [ $SECONDS -lt $deadline ]; do
        timeout 10 import -window "$window" "$pictures/$shot" || fail "no picture of the window"
        status=0
        seen=$("$textink" "$pictures/$shot" "$part" "$face" "$size" "$drawing" "$@") || status=$?
        case $status in
        0) echo "$name: \"$seen\"" && return ;;
        1) sleep 0.1 ;;
        *) fail "textink could not draw $name" ;;
        esac
    done
    fail "$name in $pictures/$shot ($part) is not drawn as in $drawing: $seen"
}

# The pumps' left edges and last characters; each caption wraps after its third character.
pump_left=(33 87 140 193 247)
pump_digit=(１ ２ ３ ４ ５)

expect_text "$window" start.png 265x49+36+220 default $text_px START START
expect_text "$window" start.png 87x40+224+128 IPAPGothic $label_px label 0m

xdotool mousemove --window "$window" 150 240 click 1
for k in 1 2 3 4 5; do
    left=${pump_left[k - 1]}
    expect_text "$window" pumps.png "36x24+$((left + 2))+220" IPAPGothic $text_px \
        "pump$k-top" 空気入
    expect_text "$window" pumps.png "36x24+$((left + 2))+244" IPAPGothic $text_px \
        "pump$k-bottom" "れ${pump_digit[k - 1]}"
done

message=$(wait_for_window "GAME OVER" "$game_over_within")
read -r message_width message_height < <(xwininfo -id "$message" |
    awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
mapfile -t distances < <(seq -f ' %gm' 0 999)
# The prompt fills the top half of the box, above its OK button.
expect_text "$message" message.png "${message_width}x$((message_height / 2))+0+0" default \
    $text_px message "${distances[@]}"

# "PUSHU-" stands beside the balloon that burst, at x = 900·i − 600 twips; while the message
# is up no second balloon can have burst, so one of the five places shows it.
timeout 10 import -window "$window" "$pictures/over.png" || fail "no picture of the window"
beside=()
for i in 1 2 3 4 5; do
    status=0
    "$textink" "$pictures/over.png" "54x20+$((60 * i - 42))+31" default $text_px \
        "$pictures/PUSHU-drawn.png" PUSHU- >/dev/null || status=$?
    case $status in
    0) beside+=("$i") ;;
    1) ;;
    *) fail "textink could not draw PUSHU-" ;;
    esac
done
[ ${#beside[@]} -eq 1 ] ||
    fail "\"PUSHU-\" is not drawn as in $pictures/PUSHU-drawn.png beside one balloon in $pictures/over.png"
echo "PUSHU-: beside balloon ${beside[0]}"

close_game "$game_pid"
[ "$game_status" -eq 0 ] || fail "game exited with status $game_status"
echo "every text drawn as in the good face under $locale"
