#!/usr/bin/env bash
# The real program on a Wayland compositor with two outputs side by side, X1 of scale 1 and X2 of
# scale 2, as a laptop beside an external display. The game starts on X1, START is pressed, and
# its window is dragged by its title bar onto X2 during play, then back until it spans both,
# where the game ends; after the message it is dragged wholly back onto X1. On each output the
# window is the layout's size there and drawn at that output's density, and the message shows
# its text.
set -euo pipefail
game=$1
quit_within_ms=$2
here=$(dirname "$0")
source "$here/../../scripts/lib/xsession.sh"
source "$here/../../scripts/lib/compositor.sh"

start_two_outputs

# Finds the client area on an output, and its top-left in the logical pixels both outputs share:
# X1 spans 0 to the output's width, X2 the same width from there. Once START is pressed, the second
# balloon's blue would be taken for the sea's; then the window is only dragged to the side, so only
# the rows below the balloons are looked at.
on_output() { # output's window, scale
    local skipped=0 rows=$session_dir/rows.png
    shoot "$1"
    [ -z "${top:-}" ] || skipped=$(((top + ${strings_band##*+}) * $2))
    convert "$shot" -crop "+0+$skipped" +repage "$rows"
    find_client_area "$rows" "$2" || return 1
    client_y=$((client_y + skipped))
    left=$((client_x / $2)) top=$((client_y / $2))
    [ "$1" = "$x1_window" ] || left=$((left + output_width))
}

# Weston places a new window on the output under its pointer. A loaded machine may not have passed
# the pointer's move on before the window comes: then the game is started again.
for attempt in 1 2 3; do
    xdotool mousemove --window "$x1_window" -- -10 -10
    xdotool mousemove --window "$x1_window" 20 20
    start_game_client "$game"
    poll_for 20 on_output "$x1_window" 1 && break
    echo "the game's window did not show on X1 (attempt $attempt)" >&2
    kill "$game_pid"
    wait "$game_pid" || true
    ((attempt < 3)) || fail "the game's window never showed its sea band on X1"
done

# The scales of the outputs the game's window is on, in order, as "1", "2" or "1 2".
window_outputs() {
    protocol_messages <"$protocol" | awk -F '\t' -v surface="$(game_surface)" '
        { split($4, arg, /[@#(), ]+/) }
        $1 == "event" && $2 == "wl_output" && arg[1] == "scale" { scale[$3] = arg[2] }
        $1 == "event" && $2 == "wl_surface" && $3 == surface && arg[1] == "enter" {
            on[arg[3]] = 1
        }
        $1 == "event" && $2 == "wl_surface" && $3 == surface && arg[1] == "leave" {
            delete on[arg[3]]
        }
        $1 == "request" && $2 == "wl_surface" && $3 == surface && arg[1] == "set_buffer_scale" {
            buffer = arg[2]
        }
        END { for (output in on) print scale[output]; print "buffer " buffer }' |
        sort | paste -sd ' '
}

# The point of an output's window that shows a point given in the shared logical pixels, as
# "WINDOW X Y", and that output's scale.
output_point() { # x, y
    if (($1 < output_width)); then
        echo "$x1_window $1 $2 1"
    else
        echo "$x2_window $((2 * ($1 - output_width))) $((2 * $2)) 2"
    fi
}

moves_asked() {
    protocol_messages <"$protocol" | awk -F '\t' '
        $1 == "request" && $2 == "xdg_toplevel" && $4 ~ /^move\(/ { n++ } END { print n + 0 }'
}

# Drags the window by the given logical pixels to the side, as a player does: presses its title
# bar, in the close box's row, at the given distance from its left edge, and once Qt has asked the
# compositor to move the window, moves the pointer and lets go. Weston keeps the pointer on the
# output it was pressed on, so the pointer must stay on that output.
drag_by() { # logical pixels, where the title bar is pressed
    local window x y scale moves
    read -r window x y scale < <(output_point $((left + $2)) $((top + close_box_y)))
    moves=$(moves_asked)
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1
    moving() { (($(moves_asked) > moves)); }
    for _ in 1 2 3 4 5; do
        xdotool mousemove_relative -- "$(($1 > 0 ? 1 : -1))" 0
        poll_for 1 moving && break
    done
    moving || { xdotool mouseup 1; fail "Qt did not ask weston to move the window"; }
    xdotool mousemove --window "$window" $((x + $1 * scale)) "$y"
    sleep 0.2
    xdotool mouseup 1
    left=$((left + $1))
}

# Clicks every pump full, on whichever output it is. A full balloon lasts two seconds even at the
# game's fastest, enough for each step of the test on a loaded machine.
pump_every_balloon() {
    local k window x y
    for k in 1 2 3 4 5; do
        read -r window x y _ < <(output_point $((left + pump_left[k] + pump_width / 2)) \
            $((top + pump_middle_y)))
        xdotool mousemove --window "$window" "$x" "$y" click --repeat 10 --delay 5 1
    done
}

on_outputs() { [ "$(window_outputs)" = "$1" ]; }
expect_outputs() { # what window_outputs prints, what
    poll_for 10 on_outputs "$1" ||
        fail "$2: the window is on outputs $(window_outputs), not $1"
}

xdotool mousemove --window "$x1_window" $((left + start_x)) $((top + start_y)) click 1
pump_every_balloon
drag_by $((output_width - 30 - left - 40)) 40
expect_outputs "1 2 buffer 1" "dragged onto both outputs"
pump_every_balloon
drag_by 100 200
# Qt 6.8 keeps the window's buffer at scale 1 on X2 and blows it up there, as on both outputs.
poll_for 10 on_outputs "2 buffer 2" || on_outputs "2 buffer 1" ||
    fail "dragged onto X2: the window is on outputs $(window_outputs), not 2"
if on_outputs "2 buffer 1"; then
    echo "SKIP: this Qt draws the game's window at scale 1 on the output of scale 2"
    exit 77
fi
# Where it was dragged to, the layout's size at scale 2 and drawn at that density.
expected_left=$left
poll_for 10 on_output "$x2_window" 2 || fail "the window on X2 is not $((2 * client_width)) wide"
[ "$left" = "$expected_left" ] || fail "the window on X2 is at $left, not $expected_left"
client=$session_dir/client.png
crop_client_area "$shot" 2 "$client"
expect_drawn_at_device_resolution "$client" "$(at_scale "$balloons_band" 2)" "the balloons on X2"
expect_cloud_unblurred "$client" 2

pump_every_balloon
drag_by -100 200
expect_outputs "1 2 buffer 2" "dragged back onto both outputs"
no_message_open || fail "the game was over before its window was on both outputs again"
# Weston shows the message on the output under the pointer, which the last drag left on X2.
expect_message_painted_on_x2
dismiss_messages_until_quiet "$x2_window"

# Wholly back on X1, where it was at first, at the layout's size there and drawn at its density.
drag_by $((100 - left)) $((output_width - 20 - left))
expect_outputs "1 buffer 1" "dragged back onto X1"
poll_for 10 on_output "$x1_window" 1 || fail "the window on X1 is not $client_width wide"
[ "$left" = 100 ] || fail "the window on X1 is at $left, not 100"
crop_client_area "$shot" 1 "$client"
expect_cloud_unblurred "$client" 1
expect_pixel "$client" "$pilot_x" "$pilot_y" '#00FFFF' "the pilot has fallen out of the window"
point_at "$x1_window" $((client_x + close_box_x)) $((client_y + close_box_y))
expect_closed_by_click "$quit_within_ms"
echo "outputs test passed: $messages_dismissed message(s)"
