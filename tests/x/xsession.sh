# Shared by the tests of the real program: a private X server with a window manager, torn down
# when the test's shell exits.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_x_session() {
    local display
    for display in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
    done
    Xvfb ":$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display"
    trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null' EXIT
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.05
    done
    openbox >/dev/null 2>&1 &
    for _ in $(seq 100); do
        wmctrl -m >/dev/null 2>&1 && break
        sleep 0.05
    done
    export QT_QPA_PLATFORM=xcb
}

# Prints the id of the visible window with this title once it is mapped.
wait_for_window() {
    local title=$1 id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.05
    done
    fail "no window titled $title"
}

expect_pixel() {
    local shot=$1 x=$2 y=$3 colour=$4 what=$5 seen
    seen=$(convert "$shot" -format "%[hex:p{$x,$y}]" info:)
    [ "#${seen:0:6}" = "$colour" ] || fail "$what: pixel $x,$y is #$seen, expected $colour"
}
