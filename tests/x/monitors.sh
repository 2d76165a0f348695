#!/usr/bin/env bash
# The real program on one X screen of two monitors, as a laptop beside an external display: "L"
# of one device pixel to the window pixel, "R" of two. The game starts on L, START is pressed, the
# window is dragged to R during play and back again, and the game is played to its end. On each
# monitor the window is the layout's size there, its canvas drawn at that monitor's density with
# everything drawn before kept, and the pictures their own pixels blown up whole.
set -euo pipefail
game=$1
here=$(dirname "$0")
source "$here/../../scripts/lib/xsession.sh"
assets=$here/../../assets

start_x_session 1600x700
# R takes over the screen's own output, whose monitor would otherwise span both.
xrandr --setmonitor L 640/169x700/185+0+0 none >/dev/null
xrandr --setmonitor R 960/254x700/185+640+0 screen >/dev/null
[ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] || fail "the two monitors were not set"

# Each capture a test looks at is kept in the build tree.
captures=${2:-$session_dir}
mkdir -p "$captures"

# The window's client area on the screen, as WIDTHxHEIGHT+X+Y in device pixels.
window_area() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { print w "x" h "+" x "+" y }'
}

window_size_is() { [ "$(window_area "$1" | cut -d+ -f1)" = "$2" ]; }

# The window's size hints, as the window manager reads them: minimum and maximum.
expect_fixed_size() {
    local window=$1 size=$2 hints
    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    for bound in minimum maximum; do
        grep -q "specified $bound size: ${size/x/ by }\$" <<<"$hints" ||
            fail "the window's $bound size is not $size: $hints"
    done
}

# Moves the window so that its top-left lies at x, y of the screen and waits until it is the
# given size there.
drag_to() {
    local window=$1 x=$2 y=$3 size=$4
    xdotool windowmove "$window" "$x" "$y"
    poll_for 30 window_size_is "$window" "$size" ||
        fail "the window is $(window_area "$window") at $x,$y, not $size"
}

# Prints how many pixels of a part of one picture differ from a part of another.
differing_pixels_in_parts() {
    local first=$session_dir/first-part.png second=$session_dir/second-part.png
    convert "$1" -crop "$3" +repage "$first"
    convert "$2" -crop "${4:-$3}" +repage "$second"
    differing_pixels "$first" "$second"
}

# The pilot's box, at his place before the fall, is his picture blown up whole on the sky.
expect_pilot_whole() {
    local shot=$1 ratio=$2 expected=$session_dir/pilot-$2.png seen
    convert "$assets/pilot.gif" -background '#00FFFF' -flatten -sample "$((100 * ratio))%" \
        "$expected"
    seen=$(differing_pixels_in_parts "$shot" "$expected" "$(at_scale "$pilot_box" "$ratio")" \
        64x64+0+0)
    [ "$seen" = 0 ] || fail "the pilot at scale $ratio differs from his picture in $seen pixels"
}

# The window's size at each scale; the balloons and the strings drawn at the start, at scale 2.
size_at_1=${client_width}x$client_height
size_at_2=$((2 * client_width))x$((2 * client_height))
balloons_at_2=$(at_scale "$balloons_band" 2)
strings_at_2=$(at_scale "$strings_band" 2)

# The game started on a monitor of scale 2, for the strings as drawn there from the start.
QT_SCREEN_SCALE_FACTORS="L=2;R=2" "$game" &
reference_pid=$!
reference=$(wait_for_window "ピロナ2")
poll_for 30 window_size_is "$reference" "$size_at_2" ||
    fail "the game started at scale 2 is not $size_at_2"
picture_of "$reference" "$captures/started-at-2.png"
close_game "$reference_pid"
[ "$game_status" -eq 0 ] || fail "the game started at scale 2 exited with status $game_status"

export QT_SCREEN_SCALE_FACTORS="L=1;R=2"
"$game" &
game_pid=$!
window=$(wait_for_window "ピロナ2")
area=$(window_area "$window")
[ "${area%%+*}" = "$size_at_1" ] && (($(cut -d+ -f2 <<<"$area") < 640)) ||
    fail "the game did not start on L at $size_at_1: $area"
expect_fixed_size "$window" "$size_at_1"
picture_of "$window" "$captures/left-before.png"

start_game "$window"
drag_to "$window" 800 40 "$size_at_2"
expect_fixed_size "$window" "$size_at_2"
shot=$captures/right.png
picture_of "$window" "$shot"
expect_pilot_whole "$shot" 2
expect_cloud_unblurred "$shot" 2
expect_drawn_at_device_resolution "$shot" "$balloons_at_2" "the balloons at scale 2"
expect_drawn_at_device_resolution "$shot" "$strings_at_2" "the strings at scale 2"
seen=$(differing_pixels_in_parts "$shot" "$captures/started-at-2.png" "$strings_at_2")
[ "$seen" = 0 ] || fail "the strings moved to scale 2 differ in $seen pixels from those drawn there"

drag_to "$window" 100 40 "$size_at_1"
expect_fixed_size "$window" "$size_at_1"
shot=$captures/left-after.png
picture_of "$window" "$shot"
expect_pilot_whole "$shot" 1
expect_cloud_unblurred "$shot" 1
seen=$(differing_pixels_in_parts "$shot" "$captures/left-before.png" "$strings_band")
[ "$seen" = 0 ] || fail "the strings back at scale 1 differ in $seen pixels from those at the start"

dismiss_every_message "$window"
picture_of "$window" "$captures/left-over.png"
expect_pixel "$captures/left-over.png" "$pilot_x" "$pilot_y" '#00FFFF' \
    "the pilot has fallen out of the window"
close_game "$game_pid"
[ "$game_status" -eq 0 ] || fail "game exited with status $game_status"
echo "monitors test passed: $messages_dismissed message(s)"
