#!/usr/bin/env bash
# Plays one whole game of the real program as a client of a Wayland compositor (weston, mutter or
# KWin) at the given scale, with no X server to fall back on: the toplevel it asks for, drawn
# sharp at the output's density, START with a real pointer, the balloons, every message
# dismissed with the keyboard, and the close box ending the program with status 0 within the
# given milliseconds.
set -euo pipefail
game=$1
desktop_id=$2
compositor=$3
scale=$4
quit_within_ms=$5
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

expect_client_pixel "$sky_x" "$sky_y" '#00FFFF' "sky"
expect_client_pixel "${balloon_x[1]}" "$balloon_y" '#00FFFF' "no balloon before START"

# Points at a point of the client area, given in the layout's pixels.
point_at_client() { point_at "$compositor_window" $(at "$1" "$2"); }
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

poll_for "$game_over_within" unless_ended "before its message" message_open ||
    fail "no message within $game_over_within s of START"
dismiss_messages_until_quiet "$compositor_window"
echo "messages dismissed: $messages_dismissed"

shoot "$compositor_window"
expect_client_pixel "$pilot_x" "$pilot_y" '#00FFFF' "the pilot has fallen out of the window"

# The pointer goes to the close box first. Where Qt draws the frame, it is pressed once the game
# has been told where the pointer is.
if [ "$compositor" = kwin ]; then
    xdotool mousemove --window "$compositor_window" $(at "$close_box_x" "$close_box_y")
else
    point_at_client "$close_box_x" "$close_box_y"
fi
expect_closed_by_click "$quit_within_ms"
echo "$compositor at scale $scale: the game quit $close_ms ms after the click"
