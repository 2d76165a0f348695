#!/usr/bin/env bash
# Plays one whole game of the real program as a client of a Wayland compositor (weston, mutter or
# KWin) at the given scale, with no X server to fall back on: the toplevel it asks for, drawn
# sharp at the output's density, START with a real pointer, the balloons, every message
# dismissed with the keyboard, and the close box ending the program with status 0 within the
# given milliseconds. The game is played as told: left alone after START (unpumped), pumped with
# real clicks until it ends (pumped), or ended while the player drags its window by the title bar
# (dragged).
set -euo pipefail
game=$1
desktop_id=$2
compositor=$3
scale=$4
quit_within_ms=$5
play=${6:-unpumped}
here=$(dirname "$0")
source "$here/../../scripts/lib/xsession.sh"
source "$here/../../scripts/lib/compositor.sh"

start_x_session 1280x1024
start_compositor "$compositor" "$scale"
start_game_client "$game"

# Runs the command, and fails the test if it fails and the game has ended.
unless_ended() { # when, command...
    local when=$1
    shift
    "$@" || { game_running || fail "the game ended $when"; false; }
}

# The toplevel, as the game asks the compositor for it: a request that begins as given.
requested() {
    protocol_messages <"$protocol" | awk -F '\t' -v asked="$1" '
        $1 == "request" && $2 == "xdg_toplevel" && index($4, asked) == 1 { found = 1 }
        END { exit !found }
    '
}
poll_for 20 unless_ended "at start-up" requested 'set_app_id(' ||
    fail "the game's toplevel asked for no app id within 20 s"
for request in 'set_title("ピロナ2")' "set_app_id(\"$desktop_id\")" \
    "set_min_size($client_width, $client_height)" "set_max_size($client_width, $client_height)"; do
    requested "$request" || fail "the game's toplevel did not ask for $request"
done

# The compositor places the window where it likes. Everything seen is in device pixels, the
# layout's pixels times the scale.
poll_for 30 client_area_shown "$scale" || fail "the game's window never showed its sea band"
# A point of the client area, given in the layout's pixels, in the compositor's window.
at() { echo $((client_x + $1 * scale)) $((client_y + $2 * scale)); }
client_pixel() {
    local x y
    read -r x y < <(at "$1" "$2")
    convert "$shot" -format "%[hex:p{$x,$y}]" info:
}
expect_client_pixel() { expect_pixel "$shot" $(at "$1" "$2") "$3" "$4"; }

# The dark pixels, as of text, in a part of the capture given as its left, top, width and height in
# the layout's pixels from the client area's top-left corner, above which the frame lies.
dark_pixels() { # left, top, width, height
    convert "$shot" -crop "$(($3 * scale))x$(($4 * scale))+$(at "$1" "$2" | tr ' ' '+')" +repage \
        -colorspace Gray -threshold 50% -negate -format '%[fx:round(mean * w * h)]' info:
}

# Qt's GNOME-style frame, as GNOME's settings portal lays it out: the title in the middle of its
# bar, and the close box with its cross alone at the right. Nothing stands where another button
# would, left of it: a fixed-size window has no maximise.
expect_gnome_frame() {
    local next_button=$((close_box_x - 36)) colours
    (($(dark_pixels $((client_width / 2 - 40)) $((close_box_y - 8)) 80 16) > 20)) ||
        fail "GNOME's frame shows no title"
    (($(dark_pixels $((close_box_x - 6)) $((close_box_y - 6)) 12 12) > 5)) ||
        fail "GNOME's frame shows no close box"
    colours=$(convert "$shot" -crop "$((24 * scale))x$((24 * scale))+$(at $((next_button - 12)) \
        $((close_box_y - 12)) | tr ' ' '+')" +repage -format '%k' info:)
    [ "$colours" -eq 1 ] || fail "GNOME's frame has a button left of its close box"
}

expect_client_pixel "$sky_x" "$sky_y" '#00FFFF' "sky"
expect_client_pixel "${balloon_x[1]}" "$balloon_y" '#00FFFF' "no balloon before START"

# Points at a point of the client area, given in the layout's pixels.
point_at_client() { point_at "$compositor_window" $(at "$1" "$2"); }
# Points at a point of the window's frame, given as of the client area. Where Qt draws the frame,
# the game is told where the pointer is first; KWin draws its own, and tells the game nothing.
point_at_frame() {
    if [ "$compositor" = kwin ]; then
        xdotool mousemove --window "$compositor_window" $(at "$1" "$2")
    else
        point_at_client "$1" "$2"
    fi
}
point_at_client "$start_x" "$start_y"
xdotool click 1
balloon_drawn() {
    shoot "$compositor_window"
    [ "$(client_pixel "${balloon_x[1]}" "$balloon_y")" = 00FF00 ]
}
poll_for 30 balloon_drawn || fail "no balloon was drawn after START"
expect_client_pixel "${balloon_x[1]}" "$balloon_y" '#00FF00' "balloon 1 after START"
expect_client_pixel "${balloon_x[2]}" "$balloon_y" '#0000FF' "balloon 2 after START"
expect_client_pixel "${balloon_x[5]}" "$balloon_y" '#FFFF00' "balloon 5 after START"
# Drawn at the output's density: the balloons with edges at every device pixel, the cloud its
# own pixels blown up whole.
client=$session_dir/client.png
crop_client_area "$shot" "$scale" "$client"
if [ "$scale" -gt 1 ]; then
    expect_drawn_at_device_resolution "$client" "$(at_scale "$balloons_band" "$scale")" \
        "the balloons at scale $scale"
fi
expect_cloud_unblurred "$client" "$scale"
# The frame may be drawn before the portal has told its buttons: it is looked at once the game
# has drawn again since.
if [ "$compositor" = gnome ] && qt_has_gnome_frame; then
    expect_gnome_frame
fi

# The height of each balloon through its middle, in rows of the layout, as five numbers: the
# pixels of its own colour in its column of the balloons' band.
balloon_heights() {
    local k crops=() rows=${balloons_band#*x}
    rows=$((${rows%%+*} * scale))
    for k in 1 2 3 4 5; do
        crops+=('(' mpr:shot -crop "1x$rows+$((client_x + balloon_x[k] * scale))+$client_y" ')')
    done
    convert "$shot" -write mpr:shot +delete "${crops[@]}" +append txt:- | awk -v scale="$scale" '
        BEGIN { split("#00FF00 #0000FF #FF0000 #FF00FF #FFFF00", colour, " ") }
        /^[0-9]+,[0-9]+:/ {
            split($1, at, ","); k = at[1] + 1
            for (i = 2; i <= NF; i++) if ($i ~ /^#/ && substr($i, 1, 7) == colour[k]) rows[k]++
        }
        END { for (k = 1; k <= 5; k++) printf "%d ", rows[k] / scale; print "" }'
}

# Pumps, as a player does, the balloon that has lost the most air once it has lost a pump's worth:
# a tick cuts a balloon back to full, so air put into a full one is lost. Goes on until the
# message opens, and fails unless a click was seen to put air back into its balloon.
pump_until_message() {
    local height pumped=0 before refills=0 clicks=0 k smallest
    until message_open; do
        shoot "$compositor_window"
        read -r -a height < <(balloon_heights)
        height=('' "${height[@]}")
        ((pumped == 0 || height[pumped] <= before)) || refills=$((refills + 1))
        smallest=1
        for k in 2 3 4 5; do ((height[k] >= height[smallest])) || smallest=$k; done
        pumped=0
        if ((height[smallest] <= full_balloon_rows - pump_rows)); then
            point_at_client $((pump_left[smallest] + pump_width / 2)) "$pump_middle_y"
            xdotool click 1
            pumped=$smallest before=${height[smallest]} clicks=$((clicks + 1))
        fi
        game_running || fail "the game ended while it was pumped"
    done
    echo "pumps clicked: $clicks, seen to fill their balloons: $refills"
    ((refills > 0)) || fail "none of $clicks clicks on the pumps put air back into its balloon"
}

# After START the second balloon's blue would be taken for the sea's: only the rows below the
# balloons' strings are looked at, where the window may have been dragged to the side.
find_client_area_in_play() {
    local rows=$session_dir/rows.png skipped=$((client_y + ${strings_band##*+} * scale))
    convert "$shot" -crop "+0+$skipped" +repage "$rows"
    find_client_area "$rows" "$scale" || return 1
    client_y=$((client_y + skipped))
}

# Presses the title bar, in the close box's row, and moves the window to and fro by the pointer
# until the game ends; lets go once the message is up, with the window 40 pixels to the left of
# where it was, as the player dragged it. Every compositor places the window further than that
# from the output's left edge.
drag_until_message() {
    local x y away=0 left_before=$client_x
    read -r x y < <(at 60 "$close_box_y")
    point_at_frame 60 "$close_box_y"
    xdotool mousedown 1
    until message_open; do
        away=$((40 - away))
        xdotool mousemove --window "$compositor_window" $((x - away)) "$y"
        sleep 0.1
        game_running || fail "the game ended while its window was dragged"
    done
    xdotool mousemove --window "$compositor_window" $((x - 40)) "$y" sleep 0.5 mouseup 1
    shoot "$compositor_window"
    find_client_area_in_play || fail "the game's window is not whole after the drag"
    [ "$client_x" -eq $((left_before - 40)) ] ||
        fail "the window was not dragged: its client area is at x $client_x, was $left_before"
}

case $play in
unpumped) ;;
pumped) pump_until_message ;;
dragged) drag_until_message ;;
*) fail "no way to play a game named $play" ;;
esac

poll_for "$game_over_within" unless_ended "before its message" message_open ||
    fail "no message within $game_over_within s of START"
dismiss_messages_until_quiet "$compositor_window"
echo "messages dismissed: $messages_dismissed"

shoot "$compositor_window"
expect_client_pixel "$pilot_x" "$pilot_y" '#00FFFF' "the pilot has fallen out of the window"

point_at_frame "$close_box_x" "$close_box_y"
expect_closed_by_click "$quit_within_ms"
echo "$compositor at scale $scale: the game quit $close_ms ms after the click"
