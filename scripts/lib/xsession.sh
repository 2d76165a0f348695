# A private X server with a window manager for the tests of the real program and the scripts that
# run it, and the waits they share. It is torn down with its session folder when the shell
# that started it exits. It brings the layout's places along, since its waits look at them, and
# the count of differing pixels.
source "$(dirname "${BASH_SOURCE[0]}")/layout.sh"
source "$(dirname "${BASH_SOURCE[0]}")/pixels.sh"

# Unpumped, a game is over about 6 s after START; a loaded machine needs far more.
game_over_within=60

# The test's own shell. A failure inside "$(...)" would end only that subshell, and the test
# would go on with an empty answer; it ends the test instead, once the command around it is done.
test_shell=$BASHPID
trap 'exit 1' USR1

# A test may name a command here that fail runs after its message, to show what else the test
# kept, such as the game's own output.
show_on_failure=''

fail() {
    echo "FAIL: $*" >&2
    [ -z "$show_on_failure" ] || "$show_on_failure" >&2
    [ "$BASHPID" = "$test_shell" ] || kill -USR1 "$test_shell"
    exit 1
}

# Starts the server, with a screen of the given size (800x600 unless told), the window manager
# and a session bus, and makes session_dir, the folder for every file the test makes.
start_x_session() {
    local size=${1:-800x600} number
    session_dir=$(mktemp -d)
    number=$session_dir/display
    # The server picks a free display itself, so tests can run side by side. -noreset keeps it up
    # when its last client leaves, as the first probe for the window manager does.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
    trap end_x_session EXIT
    poll_for 10 test -s "$number" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$number")"
    start_window_manager
    export QT_QPA_PLATFORM=xcb
    mkdir -m 700 "$session_dir/runtime"
    export XDG_RUNTIME_DIR=$session_dir/runtime
    start_session_bus
}

# Stops everything the test started and removes its session folder, from the test's own shell
# only. A background job's shell holds this trap until it starts the job's command. Killed before
# then, as close_game's timer can be, it would take the server away from the rest of the test.
# The services the session bus started on demand, such as the desktop portals Qt asks for its
# settings, are no jobs of this shell; they still write to the runtime folder as they end, so
# they are waited for before it goes.
end_x_session() {
    [ "$BASHPID" = "$test_shell" ] || return 0
    local started
    started=$(descendants "$test_shell")
    kill $started 2>/dev/null || true
    wait 2>/dev/null
    poll_for 10 all_ended $started || echo "some of the session's processes did not end" >&2
    rm -rf "$session_dir"
}

# The processes below the given one, each on a line.
descendants() {
    local child
    for child in $(pgrep -P "$1"); do
        echo "$child"
        descendants "$child"
    done
}

# A process that has ended but not yet been waited for by its parent counts as ended.
all_ended() {
    local pid
    for pid; do
        [[ $(ps -o stat= -p "$pid") != [^Z]* ]] || return 1
    done
}

# Runs the command every 50 ms until it succeeds; false if it has not within the given seconds.
poll_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# A loaded machine can take seconds to start the window manager, and once in a while it does
# not come up at all; a test without one would close nothing.
start_window_manager() {
    local log=$session_dir/openbox.log attempt wm_pid
    for attempt in 1 2 3; do
        openbox >"$log" 2>&1 &
        wm_pid=$!
        if poll_for 10 window_manager_settled "$wm_pid" && wmctrl -m >/dev/null 2>&1; then
            return
        fi
        # It may have ended already.
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
        echo "the window manager did not answer (attempt $attempt):" >&2
        cat "$log" >&2
    done
    fail "the window manager did not start"
}

# The window manager answers, or has died: either ends the wait for it.
window_manager_settled() {
    wmctrl -m >/dev/null 2>&1 || has_ended "$1"
}

# A desktop session has a message bus, and Qt connects to it. Without one the bus library leaks
# its failed attempt to reach it, which the leak checker rightly reports.
start_session_bus() {
    local address=$session_dir/bus-address
    # Its socket too lives in the session folder.
    dbus-daemon --session --address="unix:path=$session_dir/bus" --nofork --nopidfile \
        --print-address=3 3>"$address" 2>/dev/null &
    poll_for 10 test -s "$address" || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address")
    export DBUS_SESSION_BUS_ADDRESS
}

# Enables the accessibility bus, as a desktop does for a screen reader. Its launcher starts on the
# session bus as it is asked; Qt reads the flag at start-up, so this comes before the game.
enable_accessibility_bus() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null || fail "the accessibility bus could not be enabled"
}

# Closes the game's window as a window manager does and waits at most `seconds` (10 unless told)
# for the program to end. Leaves its exit status in game_status, and in close_ms the milliseconds
# from the moment wmctrl has sent the close, since wmctrl's own start-up is no part of the game's.
close_game() {
    local pid=$1 seconds=${2:-10}
    wmctrl -c "ピロナ2"
    ends_within "$pid" "$seconds" || fail "the game did not quit within $seconds s of being closed"
}

# Waits at most `seconds` from now for the program to end; false if it has not. Leaves its exit
# status in game_status, and in close_ms the milliseconds it took.
ends_within() { # pid, seconds
    local pid=$1 seconds=$2 start=$EPOCHREALTIME timer ended
    sleep "$seconds" &
    timer=$!
    game_status=0
    wait -n -p ended "$pid" "$timer" || game_status=$?
    close_ms=$(((${EPOCHREALTIME/./} - ${start/./}) / 1000))
    [ "$ended" = "$pid" ] || return 1
    kill "$timer"
}

has_ended() {
    ! kill -0 "$1" 2>/dev/null
}

# Prints the id of the visible window with this title once it is mapped, waiting at most the
# given seconds (30 unless told), and fails the test if none comes.
wait_for_window() {
    local title=$1 seconds=${2:-30}
    poll_for "$seconds" window_shown "$title" >/dev/null ||
        fail "no window titled $title within $seconds s"
    window_shown "$title" || fail "the window titled $title went away"
}

# Prints the id of a visible window with this title; false if there is none.
window_shown() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && echo "$id"
}

# Clicks START with the pointer and waits at most the given seconds (30 unless told) until the
# first balloon is drawn.
start_game() {
    local window=$1 seconds=${2:-30}
    xdotool mousemove --window "$window" "$start_x" "$start_y" click 1
    poll_for "$seconds" balloon_drawn "$window" || fail "no balloon was drawn after START"
}

balloon_drawn() {
    local shot=$session_dir/start.png
    picture_of "$1" "$shot"
    [ "$(pixel_of "$shot" "${balloon_x[1]}" "$balloon_y")" = '#00FF00' ]
}

message_up() {
    window_shown "GAME OVER" >/dev/null
}

# Dismisses every "GAME OVER" message a game shows, with Return as a player does, and leaves
# their number in messages_dismissed. Two balloons can burst in one tick: the second's "PUSHU-"
# shows as the first message goes. So the game is over once neither a message nor another
# "PUSHU-" comes within `settle` seconds (5 unless told) of a dismissal. Each message may take
# `seconds` to come (game_over_within unless told); a sixth fails the test.
dismiss_every_message() {
    local window=$1 seconds=${2:-$game_over_within} settle=${3:-5} message
    messages_dismissed=0
    while :; do
        message=$(wait_for_window "GAME OVER" "$seconds")
        timeout "$seconds" xdotool windowactivate --sync "$message" key Return ||
            fail "the message could not be dismissed"
        poll_for "$seconds" window_gone "$message" || fail "the message is still up after Return"
        messages_dismissed=$((messages_dismissed + 1))
        poll_for "$settle" another_burst "$window" || return 0
        ((messages_dismissed < 5)) || fail "more messages came than the five balloons can burst"
    done
}

window_gone() {
    ! xdotool search --onlyvisible --name "^GAME OVER\$" 2>/dev/null | grep -qx "$1"
}

another_burst() {
    message_up || [ "$(bursts_shown "$1")" -gt "$messages_dismissed" ]
}

# Prints how many of the five balloons have "PUSHU-" written beside them in the game's window.
# Nothing else dark is ever drawn where its text starts.
bursts_shown() {
    local window=$1 shot=$session_dir/bursts.png k part bursts=0 darkest
    picture_of "$window" "$shot"
    for k in 1 2 3 4 5; do
        part=10x18+${burst_text_left[k]}+$((burst_text_top + 1))
        darkest=$(convert "$shot" -crop "$part" +repage -colorspace HSB -channel B -separate \
            -format '%[fx:minima]' info:)
        awk -v v="$darkest" 'BEGIN {exit !(v < 0.5)}' && bursts=$((bursts + 1))
    done
    echo "$bursts"
}

# Takes a picture of a window, or of the part of it given as WxH+X+Y.
picture_of() {
    local window=$1 file=$2 part=${3:-}
    timeout 10 import -window "$window" ${part:+-crop "$part" +repage} "$file" ||
        fail "no picture of window $window"
}

# Prints the colour of a pixel of a picture as #RRGGBB.
pixel_of() {
    local seen
    seen=$(convert "$1" -format "%[hex:p{$2,$3}]" info:)
    echo "#${seen:0:6}"
}

expect_pixel() {
    local shot=$1 x=$2 y=$3 colour=$4 what=$5 seen
    seen=$(pixel_of "$shot" "$x" "$y")
    [ "$seen" = "$colour" ] || fail "$what: pixel $x,$y is $seen, expected $colour"
}
