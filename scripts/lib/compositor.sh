# A nested Wayland compositor for the tests and scripts that run the real program under Wayland:
# weston, GNOME's mutter or KDE's KWin, each shown as one window of the private X server, so that
# xdotool's pointer and keys reach it as a player's would. Source scripts/lib/xsession.sh first
# and call start_x_session with room for the compositor's window.

# The compositor's one output, in logical pixels: room for the game's window and its frame.
output_width=500 output_height=400

# Starts the compositor with its output at the given scale and waits for it. Weston takes more
# scales, for outputs side by side named X1, X2 and so on, each an X window of its own. Leaves its
# socket in WAYLAND_DISPLAY and the X window of its first output in compositor_window. Every compositor but KWin leaves the
# frame to Qt, whose close box stands 15 pixels above the client area and 14 in from its right
# edge; KWin draws its own, with the close box 19 above and 18 in. Leaves that point, in logical
# pixels from the client area's top-left corner, in close_box_x and close_box_y.
start_compositor() { # weston|mutter|kwin, scale...
    local name=$1 scale=$2 log=$session_dir/$1.log pid
    shift
    close_box_x=$((client_width - 14)) close_box_y=-15
    # mutter 49 and later run only on a display of their own or headless, where nothing could be
    # clicked.
    if [ "$name" = mutter ] && ! mutter --help 2>&1 | grep -q -- '--nested'; then
        echo "SKIP: this mutter cannot run nested in an X server"
        exit 77
    fi
    # The compositors keep their settings in the session folder, not in the user's home.
    mkdir -p "$session_dir/home/config" "$session_dir/home/data" "$session_dir/home/cache"
    in_session_home=(env XDG_CONFIG_HOME="$session_dir/home/config"
        XDG_DATA_HOME="$session_dir/home/data" XDG_CACHE_HOME="$session_dir/home/cache")
    case $name in
    weston) start_weston "$@" ;;
    mutter) start_mutter "$scale" ;;
    kwin)
        start_kwin "$scale"
        close_box_x=$((client_width - 18)) close_box_y=-19
        ;;
    *) fail "no compositor $name" ;;
    esac >"$log" 2>&1 </dev/null
    pid=$!
    if ! poll_for 20 compositor_settled "$pid" "$scale" || ! compositor_up "$pid" "$scale"; then
        cat "$log" >&2
        fail "$name did not start"
    fi
    export WAYLAND_DISPLAY=wayland-test
    # A compositor follows the X pointer only once it has entered its window: the pointer starts
    # outside, so that the first move into the window is seen.
    xdotool mousemove --window "$compositor_window" -- -10 -10
}

# A plain black desktop without a panel, animations or a screen lock, so that nothing but the game
# moves on it; no on-screen keyboard. Pixman: Xvfb has no graphics acceleration to draw with.
start_weston() { # scale...
    local config=$session_dir/weston.ini
    cat >"$config" <<'EOF'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff000000
locking=false
animation=none
startup-animation=none
close-animation=none
focus-animation=none
[input-method]
path=
EOF
    local number=0 scale
    for scale in "$@"; do
        number=$((number + 1))
        printf '[output]\nname=X%s\nscale=%s\n' "$number" "$scale" >>"$config"
    done
    "${in_session_home[@]}" weston --config="$config" --backend=x11-backend.so --use-pixman \
        --output-count="$#" --width="$output_width" --height="$output_height" \
        --socket=wayland-test &
}

# The X window of weston's output of this name; false while there is none.
output_window() {
    local window
    for window in $(xdotool search --onlyvisible --class '^Weston Compositor$' 2>/dev/null); do
        if [ "$(xdotool getwindowname "$window")" = "Weston Compositor - $1" ]; then
            echo "$window"
            return
        fi
    done
    false
}

# mutter takes its output's size in device pixels, and needs the session bus.
start_mutter() { # scale
    MUTTER_DEBUG_DUMMY_MODE_SPECS=$((output_width * $1))x$((output_height * $1)) \
        MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$1 \
        "${in_session_home[@]}" mutter --nested --wayland --no-x11 --wayland-display wayland-test &
}

# Debian's kwin_wayland carries a file capability that a container's bounding set may lack, and
# then it refuses to start; a copy carries none. KWin 5 scales its output as told on its command
# line; KWin 6 only makes its window that much larger, and takes the output's scale from its
# settings.
start_kwin() { # scale
    local scale=$1
    cat >"$session_dir/home/config/kwinoutputconfig.json" <<EOF
[
    { "name": "outputs", "data": [ { "connectorName": "X11-0", "scale": $scale,
        "mode": { "width": $((output_width * scale)), "height": $((output_height * scale)),
                  "refreshRate": 60000 } } ] },
    { "name": "setups", "data": [ { "lidClosed": false, "outputs": [ { "enabled": true,
        "outputIndex": 0, "position": { "x": 0, "y": 0 }, "priority": 0 } ] } ] }
]
EOF
    cp /usr/bin/kwin_wayland "$session_dir/kwin_wayland"
    "${in_session_home[@]}" "$session_dir/kwin_wayland" --x11-display "$DISPLAY" --socket wayland-test \
        --width "$output_width" --height "$output_height" --scale "$scale" &
}


# The compositor is up, or has died: either ends the wait for it.
compositor_settled() { # pid, scale
    compositor_up "$1" "$2" || has_ended "$1"
}

# Sets compositor_window; true once the compositor shows its output's window and listens on its
# socket. A compositor may show other windows of its own for a moment as it starts, so the window
# is the one of the output's size.
compositor_up() { # pid, scale
    local size=$((output_width * $2))x$((output_height * $2)) window
    compositor_window=''
    # Weston names no process on its windows.
    for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null) \
        $(xdotool search --onlyvisible --class '^Weston Compositor$' 2>/dev/null); do
        [ "$(window_size "$window")" = "$size" ] && compositor_window=$window && break
    done
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && [ -n "$compositor_window" ]
}

# A window's size, WIDTHxHEIGHT, or nothing for a window already gone.
window_size() {
    xwininfo -id "$1" 2>/dev/null | awk '/Width:/ { w = $NF } /Height:/ { h = $NF }
        END { if (w) print w "x" h }'
}

# Finds the game's client area in a capture of an output of the given scale by its sea band: the
# window's bottom rows across its width, blue nowhere else before START. Sets client_x and
# client_y in the capture's pixels; false while the band is not there whole.
find_client_area() { # capture, scale
    local capture=$1 scale=$2 size x y
    read -r size x y < <(convert "$capture" -fill black +opaque '#0000FF' -format '%@\n' info: \
        2>/dev/null | tr 'x+' '  ' | awk '{print $1 "x" $2, $3, $4}')
    [ "$size" = "$((client_width * scale))x$(((client_height - sea_top) * scale))" ] || return 1
    client_x=$x client_y=$((y - sea_top * scale))
}

# The messages of a protocol log, one a line, as "request" or "event", the interface, the object's
# id and the message with its arguments, separated by tabs. libwayland has written its lines
# differently over the years: "[  1234.567]  -> xdg_toplevel@20.set_title(...)" up to 1.22, and
# with the event queue's name and "#" before the id since: "[1234.567] {Default Queue}  ->
# xdg_toplevel#20.set_title(...)". Events it discarded, for an object already gone, are left
# out: the game never saw them.
protocol_messages() {
    local start='^\[[^]]*\] +(\{[^}]*\} +)?'
    local message='([A-Za-z0-9_]+)[@#]([0-9]+)\.([A-Za-z0-9_]+\(.*)$'
    sed -nE "
        s/$start-> +$message/request\t\2\t\3\t\4/p
        t
        s/$start$message/event\t\2\t\3\t\4/p
    "
}
