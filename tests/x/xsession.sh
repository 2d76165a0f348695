# Shared by the tests of the real program: a private X server with a window manager, torn down
# with everything the test kept in its session folder when the test's shell exits.

# The test's own shell. A failure inside "$(...)" would end only that subshell, and the test
# would go on with an empty answer; it ends the test instead, once the command around it is done.
test_shell=$BASHPID
trap 'exit 1' USR1

fail() {
    echo "FAIL: $*" >&2
    [ "$BASHPID" = "$test_shell" ] || kill -USR1 "$test_shell"
    exit 1
}

# Starts the server, the window manager and a session bus, and makes session_dir, the folder
# for every file the test makes.
start_x_session() {
    local number
    session_dir=$(mktemp -d)
    number=$session_dir/display
    # The server picks a free display itself, so tests can run side by side.
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "'"$session_dir"'"' EXIT
    for _ in $(seq 200); do
        [ -s "$number" ] && break
        sleep 0.05
    done
    [ -s "$number" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$number")"
    start_window_manager
    export QT_QPA_PLATFORM=xcb
    mkdir -m 700 "$session_dir/runtime"
    export XDG_RUNTIME_DIR=$session_dir/runtime
    start_session_bus
}

# A loaded machine can take seconds to start the window manager, and once in a while it does
# not come up at all; a test without one would close nothing.
start_window_manager() {
    local log=$session_dir/openbox.log attempt
    for attempt in 1 2 3; do
        openbox >"$log" 2>&1 &
        local wm_pid=$!
        for _ in $(seq 200); do
            wmctrl -m >/dev/null 2>&1 && return
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.05
        done
        kill "$wm_pid" 2>/dev/null
        echo "the window manager did not answer (attempt $attempt):" >&2
        cat "$log" >&2
    done
    fail "the window manager did not start"
}

# A desktop session has a message bus, and Qt connects to it. Without one the bus library leaks
# its failed attempt to reach it, which the leak checker rightly reports.
start_session_bus() {
    local address=$session_dir/bus-address
    # Its socket too lives in the session folder.
    dbus-daemon --session --address="unix:path=$session_dir/bus" --nofork --nopidfile \
        --print-address=3 3>"$address" 2>/dev/null &
    for _ in $(seq 100); do
        [ -s "$address" ] && break
        sleep 0.05
    done
    [ -s "$address" ] || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address")
    export DBUS_SESSION_BUS_ADDRESS
}

# Closes the game's window as a window manager does and waits at most `seconds` (10 unless told)
# for the program to end; its exit status is left in game_status, and the milliseconds from the
# close to its end in close_ms.
close_game() {
    local pid=$1 seconds=${2:-10} start
    start=$EPOCHREALTIME
    wmctrl -c "ピロナ2"
    for _ in $(seq $((seconds * 200))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.005
    done
    kill -0 "$pid" 2>/dev/null && fail "the game did not quit within $seconds s of being closed"
    close_ms=$(((${EPOCHREALTIME/./} - ${start/./}) / 1000))
    game_status=0
    wait "$pid" || game_status=$?
}

# Prints the id of the visible window with this title once it is mapped, waiting at most the
# given seconds (10 unless told), and fails the test if none comes.
wait_for_window() {
    local title=$1 seconds=${2:-10} id
    for _ in $(seq $((seconds * 20))); do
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
