#!/usr/bin/env bash
# The real program on a Wayland compositor with two outputs side by side, X1 of scale 1 and X2 of
# scale 2, as a laptop beside an external display: weston, or mutter in the layout given,
# physical or logical. The game starts on X1, START is pressed, and its window is dragged by its
# title bar onto both outputs and then onto X2 during play, where the game ends; after the
# message it is dragged back onto both and wholly onto X1. On each output the window is the
# layout's size there and drawn at that output's density, and it stays whole through the message.
set -euo pipefail
game=$1
quit_within_ms=$2
compositor=$3
here=$(dirname "$0")
source "$here/../../scripts/lib/xsession.sh"
source "$here/../../scripts/lib/compositor.sh"

start_two_outputs "$compositor" "${4:-}"

# The pixels of an output's capture to a point of the layout, and to a pixel of the game's window.
# mutter's logical layout shows X2 at half its density, a pixel of the game's window to a pixel:
# there the density is told by the buffers alone.
pixels_per_point() { if [ "$1" = X1 ]; then echo 1; else echo "$x2_pixels_per_point"; fi; }
seen_scale() { if [ "$1" = X1 ]; then echo 1; else echo "$x2_pixels_per_window_pixel"; fi; }

# Finds the client area on an output, and its top-left in the layout's points. Once START is
# pressed, the second balloon's blue would be taken for the sea's; then the window is only
# dragged to the side, so only the rows below the balloons are looked at.
on_output() { # X1|X2
    local per_point scale skipped=0 rows=$session_dir/rows.png
    per_point=$(pixels_per_point "$1") scale=$(seen_scale "$1")
    shoot_output "$1"
    [ -z "${top:-}" ] || skipped=$((top * per_point + ${strings_band##*+} * scale))
    convert "$shot" -crop "+0+$skipped" +repage "$rows"
    find_client_area "$rows" "$scale" || return 1
    client_y=$((client_y + skipped))
    left=$((client_x / per_point)) top=$((client_y / per_point))
    [ "$1" = X1 ] || left=$((left + x2_left))
}

# A compositor places a new window on the output under its pointer. A loaded machine may not have
# passed the pointer's move on before the window comes: then the game is started again.
for attempt in 1 2 3; do
    xdotool mousemove --window "$x1_window" -- -10 -10
    xdotool mousemove --window "$x1_window" 20 20
    start_game_client "$game"
    poll_for 20 on_output X1 && break
    echo "the game's window did not show on X1 (attempt $attempt)" >&2
    kill "$game_pid"
    wait "$game_pid" || true
    ((attempt < 3)) || fail "the game's window never showed its sea band on X1"
done

on_outputs() { [ "$(window_outputs)" = "$1" ]; }
expect_outputs() { # what window_outputs prints, what
    poll_for 10 on_outputs "$1" || fail "$2: the window is on outputs $(window_outputs), not $1"
}

# The layout's points that a pixel of the game's window spans, on the output of its left edge.
points_per_window_pixel() {
    if ((left < x2_left)); then
        echo 1
    else
        echo $((x2_pixels_per_window_pixel / x2_pixels_per_point))
    fi
}

# The point of an output's window that shows a point of the layout, as "WINDOW X Y".
output_point() { # x, y
    if (($1 < x2_left)); then
        echo "$x1_window $1 $2"
    else
        echo "$x2_window $((x2_origin + x2_pixels_per_point * ($1 - x2_left))) \
            $((x2_pixels_per_point * $2))"
    fi
}

# The point of the layout at a point of the game's window, given in its pixels from the client
# area's top-left, as "X Y".
window_point() { # x, y
    local per_pixel
    per_pixel=$(points_per_window_pixel)
    echo $((left + $1 * per_pixel)) $((top + $2 * per_pixel))
}

moves_asked() {
    protocol_messages <"$protocol" | awk -F '\t' '
        $1 == "request" && $2 == "xdg_toplevel" && $4 ~ /^move\(/ { n++ } END { print n + 0 }'
}

# Drags the window by the given points, as a player does: presses its title bar, in the close
# box's row, at the given points from its left edge, and once Qt has asked the compositor to move
# the window, moves the pointer there in steps and lets go. Weston keeps the pointer on the output
# it was pressed on, so the pointer stays on that output. Both compositors keep the pressed point
# of the frame under the pointer, in the layout's points.
drag_by() { # points to the side, points down, where the title bar is pressed
    local window y from to to_y moves step
    read -r _ y < <(window_point 0 "$close_box_y")
    read -r window from y < <(output_point $((left + $3)) "$y")
    read -r _ to to_y < <(output_point $((left + $3 + $1)) $((top + close_box_y + $2)))
    moves=$(moves_asked)
    xdotool mousemove --window "$window" "$from" "$y" mousedown 1
    moving() { (($(moves_asked) > moves)); }
    for step in 1 2 3 4 5; do
        xdotool mousemove --window "$window" $((from + ($1 > 0 ? step : -step) * 4)) "$y"
        poll_for 1 moving && break
    done
    moving || { xdotool mouseup 1; fail "Qt did not ask $compositor to move the window"; }
    for step in 1 2 3 4 5; do
        xdotool mousemove --window "$window" $((from + (to - from) * step / 5)) \
            $((y + (to_y - y) * step / 5)) sleep 0.05
    done
    sleep 0.2
    xdotool mouseup 1
    left=$((left + $1)) top=$((top + $2))
}

# Clicks every pump full, on whichever output it is, while the game goes on: a click on the
# window under its message would take the keys from the message. A full balloon lasts two
# seconds even at the game's fastest.
pump_every_balloon() {
    local k window x y
    for k in 1 2 3 4 5; do
        ! message_open || return 0
        read -r x y < <(window_point $((pump_left[k] + pump_width / 2)) "$pump_middle_y")
        read -r window x y < <(output_point "$x" "$y")
        xdotool mousemove --window "$window" "$x" "$y" click --repeat 10 --delay 5 1
    done
}

# Where it was dragged to, on an output, the layout's size there, whole. In mutter's physical
# layout the window's frame is twice as large in points on X2, and the client area moves by the
# frame's border as the window changes output.
expect_whole_on() { # X1|X2
    local expected_left=$left drift=0
    ((x2_pixels_per_window_pixel == x2_pixels_per_point)) || drift=8
    poll_for 10 on_output "$1" ||
        fail "the window on $1 is not $(($(seen_scale "$1") * client_width)) wide, or not whole"
    ((left >= expected_left - drift && left <= expected_left + drift)) ||
        fail "the window on $1 is at $left, not $expected_left"
}

# The window whole on an output, and drawn at its density, where its window shows that density:
# mutter's logical layout shows X2 at half its own, and there the buffers alone tell it.
expect_drawn_on() { # X1|X2
    local scale
    expect_whole_on "$1"
    scale=$(seen_scale "$1")
    client=$session_dir/client.png
    crop_client_area "$shot" "$scale" "$client"
    if [ "$1" = X2 ] && [ "$scale" = 1 ]; then
        return
    fi
    if [ "$scale" = 2 ]; then
        expect_drawn_at_device_resolution "$client" "$(at_scale "$balloons_band" 2)" \
            "the balloons on $1"
    fi
    expect_cloud_unblurred "$client" "$scale"
}

xdotool mousemove --window "$x1_window" $((left + start_x)) $((top + start_y)) click 1
pump_every_balloon
# Mostly on X1, and near the top, where X2 has room for it.
drag_by $((x2_left - 180 - left)) $((40 - top)) 40
# On both outputs the window is drawn at either's scale: Qt 6.4 takes the one of the output it is
# mostly on, mutter 48 asks for the larger.
on_both_outputs() { on_outputs "1 2 buffer 1" || on_outputs "1 2 buffer 2"; }
poll_for 10 on_both_outputs ||
    fail "dragged onto both outputs: the window is on outputs $(window_outputs), not 1 2"
pump_every_balloon
drag_by 230 0 210
# Qt 6.8 under weston keeps the window's buffer at scale 1 on X2 and blows it up there.
poll_for 10 on_outputs "2 buffer 2" || on_outputs "2 buffer 1" ||
    fail "dragged onto X2: the window is on outputs $(window_outputs), not 2 buffer 2"
if [ "$compositor" = weston ] && on_outputs "2 buffer 1"; then
    echo "SKIP: this Qt draws the game's window at scale 1 on weston's output of scale 2"
    exit 77
fi
on_outputs "2 buffer 2" || fail "dragged onto X2: the window is drawn at scale 1 there"
pump_every_balloon
# On a loaded machine the message may be up by now, over the window: its density is looked at
# once the message is gone.
expect_whole_on X2

# The game ends there. Its window keeps its whole scene while the message is up, though mutter 48
# configures it smaller then in its physical layout, and after it. Where the message goes is the
# compositor's choice: over the window under weston and mutter 48, on X1 under mutter 43. Qt makes
# it for X1 and moves it to X2 before it is shown there.
pump_every_balloon
read -r x y < <(window_point "$sky_x" "$sky_y")
read -r window x y < <(output_point "$x" "$y")
xdotool mousemove --window "$window" "$x" "$y"
poll_for "$game_over_within" message_open || fail "no message within $game_over_within s of START"
message_output=X1
if poll_for 5 message_at_scale 2; then
    message_output=X2
fi
expect_whole_on X2
message_window=x${message_output#X}_window
expect_message_painted_on "$message_output"
expect_whole_on X2
dismiss_messages_until_quiet "${!message_window}"
expect_drawn_on X2
expect_outputs "2 buffer 2" "after the message on X2"

drag_by -150 0 200
poll_for 10 on_both_outputs ||
    fail "dragged back onto both outputs: the window is on outputs $(window_outputs), not 1 2"
# Wholly back on X1, at the layout's size there and drawn at its density.
drag_by $((100 - left)) 0 $((x2_left - 10 - left))
expect_outputs "1 buffer 1" "dragged back onto X1"
expect_drawn_on X1
expect_pixel "$client" "$pilot_x" "$pilot_y" '#00FFFF' "the pilot has fallen out of the window"
point_at "$x1_window" $((client_x + close_box_x)) $((client_y + close_box_y))
expect_closed_by_click "$quit_within_ms"
echo "outputs test passed under $compositor: $messages_dismissed message(s)"
