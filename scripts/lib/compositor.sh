# A nested Wayland compositor for the tests and scripts that run the real program under Wayland:
# weston, GNOME's mutter or KDE's KWin, each shown as one window of the private X server, so that
# xdotool's pointer and keys reach it as a player's would. Source scripts/lib/xsession.sh first
# and call start_x_session with room for the compositor's window.

# The compositor's one output, in logical pixels: room for the game's window and its frame.
output_width=500 output_height=400

# The compositors keep their settings, data and state in the session folder, not in the user's
# home: they run as in_session_home.
make_session_home() {
    mkdir -p "$session_dir/home/config" "$session_dir/home/data" "$session_dir/home/cache" \
        "$session_dir/home/state"
    in_session_home=(env XDG_CONFIG_HOME="$session_dir/home/config"
        XDG_DATA_HOME="$session_dir/home/data" XDG_CACHE_HOME="$session_dir/home/cache"
        XDG_STATE_HOME="$session_dir/home/state")
}

# Starts the compositor with its output at the given scale and waits for it: weston, mutter, mutter
# as a GNOME session runs it (gnome), or KWin. Weston and nested mutter take more scales, for
# outputs side by side from the left: weston shows each as an X window of its own, named X1, X2
# and so on, mutter all of them in one. Leaves its socket in WAYLAND_DISPLAY, the X window of its
# first output in compositor_window (under mutter's devkit, its viewer's) and where
# the output starts in that window in output_left and output_top, its name in compositor_name and
# its pid in compositor_pid. Every compositor but KWin leaves the frame to Qt, whose close box
# stands 15 pixels above the client area and 14 in from its right edge, or 19 above and 23 in in
# its GNOME-style frame; KWin draws its own, with the close box 19 above and 18 in. Leaves that
# point, in logical pixels from the client area's top-left corner, in close_box_x and close_box_y.
start_compositor() { # weston|mutter|gnome|kwin, scale...
    local name=$1 scale=$2 log=$session_dir/$1.log
    compositor_name=$name
    shift
    close_box_x=$((client_width - 14)) close_box_y=-15
    compositor_shown=output_window_shown output_left=0 output_top=0
    [[ ! $name =~ ^(mutter|gnome)$ ]] || choose_mutter_start
    make_session_home
    case $name in
    weston) start_weston "$@" ;;
    mutter) start_mutter "$@" ;;
    gnome)
        start_gnome "$scale"
        ! qt_has_gnome_frame || close_box_x=$((client_width - 23)) close_box_y=-19
        ;;
    kwin)
        start_kwin "$scale"
        close_box_x=$((client_width - 18)) close_box_y=-19
        ;;
    *) fail "no compositor $name" ;;
    esac >"$log" 2>&1 </dev/null
    compositor_pid=$!
    if ! poll_for 20 compositor_settled "$compositor_pid" "$scale" ||
        ! compositor_up "$compositor_pid" "$scale"; then
        cat "$log" >&2
        describe_start "$compositor_pid" >&2
        fail "$name did not start"
    fi
    export WAYLAND_DISPLAY=wayland-test
    [ "$name" != gnome ] || settings_portal_answers || fail "the settings portal did not answer"
    # A compositor follows the X pointer only once it has entered its window: the pointer starts
    # outside, so that the first move into the window is seen.
    xdotool mousemove --window "$compositor_window" -- -10 -10
}

# A plain dark grey desktop without a panel, animations or a screen lock, so that nothing but the
# game moves on it; no on-screen keyboard. Pixman: Xvfb has no graphics acceleration to draw with.
start_weston() { # scale...
    local config=$session_dir/weston.ini
    cat >"$config" <<'EOF'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff404040
locking=false
animation=none
startup-animation=none
close-animation=none
focus-animation=none
[input-method]
path=
EOF
    local number=0 scale
    first_window_size=$((output_width * $1))x$((output_height * $1))
    for scale in "$@"; do
        number=$((number + 1))
        printf '[output]\nname=X%s\nscale=%s\n' "$number" "$scale" >>"$config"
    done
    "${in_session_home[@]}" weston --config="$config" --backend=x11-backend.so --use-pixman \
        --output-count="$#" --width="$output_width" --height="$output_height" \
        --socket=wayland-test &
}

# Starts an X session and in it the compositor with two outputs side by side, X1 of scale 1 and
# X2 of scale 2, as a laptop beside an external display; mutter in the layout it is given,
# physical unless told. Leaves the X windows that show them in x1_window and x2_window, each
# output in the part x1_area or x2_area of its window, WIDTHxHEIGHT+X+Y; X2's starts at
# x2_origin. The outputs share the points of the compositor's layout: X1 spans them from 0 to
# x2_left, where X2 begins, a point to a pixel. On X2 a point is x2_pixels_per_point pixels of its
# window, and a pixel of the game's window x2_pixels_per_window_pixel. Separate X windows are
# placed apart, so that each can be captured whole.
start_two_outputs() { # weston|mutter, physical|logical for mutter
    mutter_layout=${2:-physical}
    if [ "$1" = mutter ]; then
        choose_mutter_start
        if [ "$mutter_start" = devkit ]; then
            echo "SKIP: mutter's devkit starts with one monitor, and the test adds none"
            exit 77
        fi
    fi
    start_x_session 2200x900
    start_compositor "$1" 1 2
    x1_window=$compositor_window x2_window=$compositor_window
    x2_pixels_per_point=2 x2_pixels_per_window_pixel=2
    case $1 in
    weston)
        x2_left=$output_width
        poll_for 20 x2_shown || x2_missing
        ;;
    mutter)
        # Its one window shows the layout's points at X1's density. In the physical layout a
        # point is a device pixel, on X2 too; the logical one shows X2 at half its density.
        x2_left=$((output_width * 2)) x2_pixels_per_point=1
        [ "$mutter_layout" = physical ] || x2_pixels_per_window_pixel=1
        ;;
    esac
    x2_origin=0
    if [ "$x1_window" = "$x2_window" ]; then
        x2_origin=$x2_left
        x1_area=${x2_left}x$((output_height * 2))+0+0
        x2_area=$((output_width * x2_pixels_per_window_pixel))x$((output_height *
            x2_pixels_per_window_pixel))+$x2_left+0
    else
        x1_area=$(window_size "$x1_window")+0+0
        x2_area=$(window_size "$x2_window")+0+0
        xdotool windowmove --sync "$x1_window" 0 0
        xdotool windowmove --sync "$x2_window" 1100 0
    fi
}
x2_shown() { x2_window=$(output_window X2) && [ -n "$x2_window" ]; }
x2_missing() {
    describe_start "$compositor_pid" >&2
    fail "$compositor_name showed no window for its output X2"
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

# How mutter shows its output as an X window, by what this mutter offers: nested in the X server
# (--nested, up to mutter 48), or headless with its development kit's viewer (--devkit, mutter 50,
# which has no X11 backend left). Leaves nested or devkit in mutter_start.
choose_mutter_start() {
    local help
    help=$(LC_ALL=C mutter --help 2>&1) || true
    if grep -qE '^ +--nested ' <<<"$help"; then
        mutter_start=nested
    elif grep -qE '^ +--devkit ' <<<"$help"; then
        [ -x "$devkit_viewer" ] || fail "mutter offers --devkit, but its viewer $devkit_viewer" \
            "is not installed (mutter-dev-bin)"
        mutter_start=devkit
    else
        fail "this mutter offers neither --nested nor --devkit: it cannot show its output in an X window"
    fi
}
devkit_viewer=/usr/libexec/mutter-devkit

# mutter needs the session bus.
start_mutter() { # scale...
    case $mutter_start in
    nested) start_nested_mutter "$@" ;;
    devkit) start_devkit_mutter "$1" ;;
    esac
}

# Nested, mutter takes its monitors' size in device pixels, each the largest scale's. Its one
# window shows them side by side. The physical layout keeps a point to a pixel. The logical one,
# where a monitor of scale 2 spans half its pixels, is the feature that scales each monitor's
# framebuffer: GNOME's settings turn it on in Debian 13 and later, a player's in Debian 12, and
# the test's own settings do here.
start_nested_mutter() { # scale...
    local scale monitor width=0 scales=$*
    scale=$(largest "$@")
    for monitor in "$@"; do
        if [ "${mutter_layout:-physical}" = logical ]; then
            width=$((width + output_width * scale / monitor))
        else
            width=$((width + output_width * scale))
        fi
    done
    first_window_size=${width}x$((output_height * scale))
    [ "${mutter_layout:-physical}" = physical ] || scale_monitor_framebuffers
    env MUTTER_DEBUG_NUM_DUMMY_MONITORS=$# \
        MUTTER_DEBUG_DUMMY_MONITOR_SCALES=${scales// /,} \
        MUTTER_DEBUG_DUMMY_MODE_SPECS=$((output_width * scale))x$((output_height * scale)) \
        "${in_session_home[@]}" mutter --nested --wayland --no-x11 --wayland-display wayland-test &
}

# Turns on the feature in the settings of the test's programs, which GIO keeps in a file of the
# session's: nothing in the tests runs the desktop's settings service.
scale_monitor_framebuffers() {
    mkdir -p "$session_dir/home/config/glib-2.0/settings"
    printf '[org/gnome/mutter]\nexperimental-features=%s\n' "['scale-monitor-framebuffer']" \
        >"$session_dir/home/config/glib-2.0/settings/keyfile"
    export GSETTINGS_BACKEND=keyfile
}

# The largest of the given scales.
largest() { printf '%s\n' "$@" | sort -n | tail -n 1; }

# With --devkit, mutter runs headless and starts its viewer, which shows a virtual monitor in a
# window on the X server and passes the pointer and keys on. The picture comes through PipeWire,
# whose session manager WirePlumber makes the monitor's stream: both run in the test's session,
# on its bus and in its runtime folder, first. The monitor takes the viewer's scale, GDK_SCALE,
# and the size of its picture, which devkit_output_shown shrinks to the devkit's output's.
start_devkit_mutter() { # scale
    "${in_session_home[@]}" pipewire >"$session_dir/pipewire.log" 2>&1 &
    poll_for 10 test -S "$XDG_RUNTIME_DIR/pipewire-0" || echo "PipeWire made no socket within 10 s"
    "${in_session_home[@]}" wireplumber >"$session_dir/wireplumber.log" 2>&1 &
    compositor_shown=devkit_output_shown
    GDK_SCALE=$1 "${in_session_home[@]}" mutter --devkit --wayland --no-x11 \
        --wayland-display wayland-test &
}

# The devkit's output, in logical pixels. The viewer keeps its picture at least 480 high; and at
# widths from 496 to 500 it shows mutter's picture one pixel wider than it is, blurred. So the
# output is wider and higher than the others', with the same room for the game's window.
devkit_output_width=560 devkit_output_height=480

# Sets compositor_window to the devkit's viewer; true once mutter's output, as gdctl shows it, has
# the devkit's size at the scale. The viewer's title is translated, its class is not. The picture
# follows the window's size: the window is resized to the output's size and what it has around
# the picture, again at each call, since a resize is lost at times while the viewer starts. Once
# the size is right, sets output_left and output_top to where the picture starts in the window,
# and puts mutter's pointer in the output's top-left corner, far from the game's window: the
# viewer draws it into the picture.
devkit_output_shown() { # pid, scale
    local scale=$2 width=$devkit_output_width height=$devkit_output_height mode shown
    local window_width window_height
    compositor_window=$(xdotool search --onlyvisible --class '^mutter-devkit$' 2>/dev/null |
        head -n 1) || true
    [ -n "$compositor_window" ] || return 1
    read -r mode shown < <(devkit_output) || return 1
    IFS=x read -r window_width window_height < <(window_size "$compositor_window") || return 1
    # Until the viewer shows the stream, its window is smaller than the picture will be.
    ((window_width > ${mode%x*} && window_height > ${mode#*x})) || return 1
    if [ "$mode" != "$((width * scale))x$((height * scale))" ] || [ "$shown" != "$scale" ]; then
        xdotool windowsize "$compositor_window" $((width * scale + window_width - ${mode%x*})) \
            $((height * scale + window_height - ${mode#*x}))
        return 1
    fi
    # The viewer's border is as wide on every side; its header bar is above the picture.
    output_left=$(((window_width - width * scale) / 2))
    output_top=$((window_height - height * scale - output_left))
    xdotool mousemove --window "$compositor_window" $((output_left + 1)) $((output_top + 1))
}

# mutter's one output as gdctl shows it: its current mode, in device pixels, and its scale, a
# whole number, as "WIDTHxHEIGHT SCALE"; false while mutter does not tell.
devkit_output() {
    timeout 10 gdctl show 2>/dev/null | awk '
        /Current mode$/ && getline > 0 && match($0, /[0-9]+x[0-9]+@/) {
            mode = substr($0, RSTART, RLENGTH - 1)
        }
        /Scale: [0-9.]+$/ { scale = $NF + 0 }
        END { if (mode && scale) print mode, scale; else exit 1 }'
}

# mutter as a GNOME session runs it: its programs are told they run under GNOME, and the session
# bus starts the desktop's settings portal, GTK's, when one asks for it, told the same. Qt's
# GNOME-style frame takes its buttons from the portal: without one it draws none, not even the
# close box. mutter itself is told nothing, and keeps the layout of its monitors it has outside.
start_gnome() { # scale
    start_mutter "$1"
    export XDG_CURRENT_DESKTOP=GNOME
    dbus-update-activation-environment XDG_CURRENT_DESKTOP
}

# The settings portal tells the button layout, GNOME's own unless told otherwise. A GNOME session
# starts it as it starts, before any program; so does the test, as it asks.
settings_portal_answers() {
    dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
        /org/freedesktop/portal/desktop org.freedesktop.portal.Settings.Read \
        string:org.gnome.desktop.wm.preferences string:button-layout | grep -q '"appmenu:close"'
}

# Qt draws its GNOME-style frame under GNOME where it has the plugin for it: Qt 6.8 and later.
qt_has_gnome_frame() {
    [ -e "$(qtpaths6 --query QT_INSTALL_PLUGINS)/wayland-decoration-client/libadwaita.so" ]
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
    first_window_size=$((output_width * scale))x$((output_height * scale))
    cp /usr/bin/kwin_wayland "$session_dir/kwin_wayland"
    "${in_session_home[@]}" "$session_dir/kwin_wayland" --x11-display "$DISPLAY" --socket wayland-test \
        --width "$output_width" --height "$output_height" --scale "$scale" &
}

# Lets a program of the test touch KWin's screen through its fake input protocol, which KWin
# offers only to a program named by a launcher entry of its data folder that lists the protocol.
# KWin 6 reads the entries once, as it starts: this comes before start_compositor. KDE's
# frameworks 6.13 (Debian 13) find entries only through a menu, which none of the packages the
# tests install brings: the session has one of its own, of every entry.
grant_fake_input() { # program
    local entries=$session_dir/home/data/applications menus=$session_dir/home/config/menus
    make_session_home
    mkdir -p "$entries" "$menus"
    cat >"$menus/applications.menu" <<'EOF'
<!DOCTYPE Menu PUBLIC "-//freedesktop//DTD Menu 1.0//EN"
 "http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd">
<Menu>
    <Name>Applications</Name>
    <DefaultAppDirs/>
    <Include><All/></Include>
</Menu>
EOF
    cat >"$entries/pomaru-test-fake-input.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Fingers of the tests
Exec=$1
NoDisplay=true
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
EOF
}

# The compositor is up, or has died: either ends the wait for it.
compositor_settled() { # pid, scale
    compositor_up "$1" "$2" || has_ended "$1"
}

# Sets compositor_window; true once the compositor shows its output's window and listens on its
# socket.
compositor_up() { # pid, scale
    "$compositor_shown" "$1" "$2" && [ -S "$XDG_RUNTIME_DIR/wayland-test" ]
}

# Sets compositor_window; true once the compositor shows its first output's window. A compositor
# may show other windows of its own for a moment as it starts, so the window is the one of the
# size the compositor was asked for.
output_window_shown() { # pid
    local window
    compositor_window=''
    # Weston names no process on its windows.
    for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null) \
        $(xdotool search --onlyvisible --class '^Weston Compositor$' 2>/dev/null); do
        [ "$(window_size "$window")" = "$first_window_size" ] && compositor_window=$window && break
    done
    [ -n "$compositor_window" ]
}

# What a compositor that did not come up left: whether it still runs and made its socket, and the
# named windows of the X server with their sizes, among which its first output's was looked for.
describe_start() { # pid
    if has_ended "$1"; then echo "the compositor has ended"; else echo "the compositor runs"; fi
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] || echo "it has made no socket"
    if [ "$compositor_shown" = devkit_output_shown ]; then
        describe_devkit
    else
        echo "its first output's window would be $first_window_size"
    fi
    echo "the X windows:"
    xwininfo -root -tree | grep -E '^ +0x' | grep -v '(has no name)'
}

# What mutter's devkit showed of its output, and what PipeWire and WirePlumber said.
describe_devkit() {
    echo "mutter's output, as gdctl shows it (mode and scale): $(devkit_output || echo none)"
    echo "PipeWire's last words:"
    tail -n 5 "$session_dir/pipewire.log"
    echo "WirePlumber's last words:"
    tail -n 5 "$session_dir/wireplumber.log"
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

# Captures the compositor's window and finds the game's client area in it, as find_client_area.
client_area_shown() { # scale
    shoot "$compositor_window"
    find_client_area "$shot" "$1"
}

# Cuts the client area that find_client_area found out of a capture of the same scale.
crop_client_area() { # capture, scale, picture
    convert "$1" -crop "$((client_width * $2))x$((client_height * $2))+$client_x+$client_y" \
        +repage "$3"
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

# Starts the game as the compositor's client, with no X server to fall back on. Every protocol
# request and event it makes goes to the log in protocol, one line each, which the functions below
# read. Leaves its pid in game_pid.
start_game_client() { # game
    protocol=$XDG_RUNTIME_DIR/protocol.log
    env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$1" 2>"$protocol" &
    game_pid=$!
    show_on_failure=client_output
}

# What the game said besides the protocol, and the compositor's last words: a failing test shows
# them.
client_output() {
    grep -v '^\[' "$protocol" || true
    echo "the end of $compositor_name's output:"
    tail -n 10 "$session_dir/$compositor_name.log"
}
game_running() { kill -0 "$game_pid" 2>/dev/null; }

# Captures a window of the compositor's into the picture in shot; fails the test if the game has
# ended first.
shoot() { # compositor's window
    shot=$XDG_RUNTIME_DIR/shot.png
    game_running || fail "the game ended before the test was done with it"
    timeout 10 import -window "$1" "$shot" 2>"$session_dir/import.log" ||
        fail "no picture of $compositor_name's window: $(cat "$session_dir/import.log")"
}

# Captures one of the two outputs that start_two_outputs started, X1 or X2, into shot.
shoot_output() { # X1|X2
    local window=x1_window area=x1_area
    [ "$1" = X1 ] || window=x2_window area=x2_area
    shoot "${!window}"
    convert "$shot" -crop "${!area}" +repage "$shot"
}

# The id of the surface of the game's window: the first that Qt makes a window of. The log is
# read to its end: stopped early, it would end the reader with SIGPIPE, a failure under pipefail.
game_surface() {
    protocol_messages <"$protocol" | awk -F '\t' '
        !found && $1 == "request" && $2 == "xdg_wm_base" && $4 ~ /^get_xdg_surface\(/ {
            match($4, /wl_surface[@#][0-9]+/); print substr($4, RSTART + 11, RLENGTH - 11)
            found = 1
        }'
}

# The "GAME OVER" toplevels the game has asked for and not yet destroyed. A destroyed object's
# id is given again to the next one, so the log is read in order.
open_messages() {
    protocol_messages <"$protocol" | awk -F '\t' '
        $1 == "request" && $2 == "xdg_toplevel" && $4 == "set_title(\"GAME OVER\")" { open[$3] = 1 }
        $1 == "request" && $2 == "xdg_toplevel" && $4 == "destroy()" { delete open[$3] }
        END { n = 0; for (i in open) n++; print n }
    '
}
message_open() { [ "$(open_messages)" -gt 0 ]; }
# The scale of each buffer the game commits, from what Qt attaches: as "surface scale" lines, the
# surface's id, and its buffer's width over the width its viewport shows it at, or the buffer
# scale it set where it has no viewport's size. Qt 6.4 sets the buffer scale alone; Qt 6.8 and
# later, where the compositor tells a fractional scale, size the buffer through a viewport and
# never set the buffer scale.
committed_scales() {
    protocol_messages <"$protocol" | awk -F '\t' '
        { split($4, arg, /[@#(), ]+/) }
        $1 == "request" && $2 == "wl_shm_pool" && arg[1] == "create_buffer" { width[arg[5]] = arg[7] }
        $1 == "request" && $2 == "wp_viewporter" && arg[1] == "get_viewport" { seen_by[arg[5]] = arg[7] }
        $1 == "request" && $2 == "wp_viewport" && arg[1] == "set_destination" {
            shown_at[seen_by[$3]] = arg[2]
        }
        $1 == "request" && $2 == "wl_surface" && arg[1] == "set_buffer_scale" { scale[$3] = arg[2] }
        $1 == "request" && $2 == "wl_surface" && arg[1] == "attach" { buffer[$3] = arg[3] }
        $1 == "request" && $2 == "wl_surface" && arg[1] == "commit" && buffer[$3] != "" {
            if (shown_at[$3] > 0) print $3, width[buffer[$3]] / shown_at[$3]
            else print $3, (scale[$3] == "" ? 1 : scale[$3])
        }'
}

# The scale of the game's window's last buffer.
window_scale() {
    committed_scales | awk -v surface="$(game_surface)" '$1 == surface { last = $2 } END { print last }'
}

# The scales of the outputs the game's window is on, in order, as "1", "2" or "1 2", and the scale
# of its last buffer: "1 2 buffer 1".
window_outputs() {
    local outputs
    outputs=$(protocol_messages <"$protocol" | awk -F '\t' -v surface="$(game_surface)" '
        { split($4, arg, /[@#(), ]+/) }
        $1 == "event" && $2 == "wl_output" && arg[1] == "scale" { scale[$3] = arg[2] }
        $1 == "event" && $2 == "wl_surface" && $3 == surface && arg[1] == "enter" {
            on[arg[3]] = 1
        }
        $1 == "event" && $2 == "wl_surface" && $3 == surface && arg[1] == "leave" {
            delete on[arg[3]]
        }
        END { for (output in on) print scale[output] }' | sort | paste -sd ' ')
    echo "$outputs buffer $(window_scale)"
}

# A "GAME OVER" message has been shown at the given scale: the surface of a toplevel of that title
# has committed a buffer of that scale.
message_at_scale() { # scale
    local scale=$1
    local boxes
    boxes=$(protocol_messages <"$protocol" | awk -F '\t' '
        { split($4, arg, /[@#(), ]+/) }
        $1 == "request" && $2 == "xdg_wm_base" && arg[1] == "get_xdg_surface" { of[arg[5]] = arg[7] }
        $1 == "request" && $2 == "xdg_surface" && arg[1] == "get_toplevel" { of[arg[5]] = of[$3] }
        $1 == "request" && $2 == "xdg_toplevel" && $4 == "set_title(\"GAME OVER\")" { print of[$3] }')
    committed_scales | awk -v boxes=" $(echo $boxes) " -v scale="$scale" '
        index(boxes, " " $1 " ") && $2 == scale { shown = 1 } END { exit !shown }'
}
no_message_open() { [ "$(open_messages)" -eq 0 ]; }

# Dismisses each message with Return, through the compositor's window that has the keyboard, as it
# comes. When two balloons burst in one tick, a second message follows once the pilot has fallen
# again, so the game is over once no message is up and it has said nothing to the compositor for a
# second. Leaves the number of messages in messages_dismissed.
dismiss_messages_until_quiet() { # compositor's window
    local window=$1
    quiet_since=$(date +%s%N) log_size=0
    if ! poll_for "$game_over_within" game_over_and_quiet "$window"; then
        echo "the last of what the game and the compositor said:" >&2
        tail -n 20 "$protocol" >&2
        fail "the game kept drawing after its message"
    fi
    messages_dismissed=$(protocol_messages <"$protocol" | awk -F '\t' '
        $1 == "request" && $2 == "xdg_toplevel" && $4 == "set_title(\"GAME OVER\")" { n++ }
        END { print n + 0 }')
}
game_over_and_quiet() { # compositor's window
    local size
    if message_open; then
        xdotool windowactivate --sync "$1" key Return
        poll_for 20 no_message_open || fail "the message is still up after Return"
    fi
    game_running || fail "the game quit when the message was dismissed"
    size=$(stat -c %s "$protocol")
    if [ "$size" != "$log_size" ]; then
        quiet_since=$(date +%s%N) log_size=$size
    fi
    (($(date +%s%N) - quiet_since > 1000000000))
}

# Moves the pointer to a point of the compositor's window, in its pixels, and waits until the
# game has been told where it is: on a loaded machine a click could otherwise reach the game
# before the move, where the pointer was. Nested mutter now and then passes on no move until the
# pointer has left the game's window and come back, as a player's pointer would; nor does any
# compositor see a move to where the pointer already is. So it leaves for the output's corner.
point_at() { # compositor's window, x, y
    local attempt
    for attempt in 1 2 3; do
        before_move=$(wc -l <"$protocol")
        xdotool mousemove --window "$1" "$2" "$3"
        poll_for 5 told_of_the_move && return
        xdotool mousemove --window "$1" $((output_left + 2)) $((output_top + 2))
    done
    fail "the game was not told of the pointer's move to $2, $3"
}
told_of_the_move() {
    tail -n +"$((before_move + 1))" "$protocol" | protocol_messages | awk -F '\t' '
        $1 == "event" && $2 == "wl_pointer" && $4 ~ /^(enter|motion)\(/ { told = 1 }
        END { exit !told }
    '
}

# Clicks the close box under the pointer and fails unless the game then ends with status 0
# within the given milliseconds. Under load Qt's frame now and then lets a press and release of
# the same millisecond go by, as a player's quick click sometimes is: like the player, it clicks
# again. Weston 10 (Debian 12) now and then crashes in weston_surface_destroy as the game takes
# its window down after it was moved between outputs; Qt then ends the game with status 1, and
# how the game would have ended cannot be told, so the test is skipped.
expect_closed_by_click() { # milliseconds
    local before_click
    before_click=$(wc -l <"$protocol")
    for _ in 1 2 3; do
        xdotool mousedown 1 sleep 0.05 mouseup 1
        ends_within "$game_pid" 5 && break
    done
    if ! has_ended "$game_pid"; then
        echo "what the game was told of the pointer after the click:" >&2
        tail -n +"$((before_click + 1))" "$protocol" | grep -F 'wl_pointer' >&2 || true
        fail "the game did not quit when its close box was clicked three times"
    fi
    if [ "$game_status" -ne 0 ] && grep -q '^The Wayland connection broke' "$protocol" &&
        poll_for 2 has_ended "$compositor_pid"; then
        echo "SKIP: $compositor_name ended as the game closed its window"
        exit 77
    fi
    [ "$game_status" -eq 0 ] || fail "the game exited with status $game_status"
    [ "$close_ms" -le "$1" ] ||
        fail "the game took $close_ms ms to quit after the click, more than $1 ms"
}

# Waits for a message shown on an output of start_two_outputs, X1 at scale 1 or X2 at scale 2, and
# fails unless its body is painted. The game's scene and the message have no black but thin text,
# and the desktop is grey or a gradient, so a body left unpainted shows as black that remains once
# every run of black narrower than 13 pixels is gone. An unpainted body stays so for good; a right
# one is painted within moments.
expect_message_painted_on() { # X1|X2
    local black
    poll_for "$game_over_within" message_at_scale "${1#X}" ||
        fail "no message on $1 within $game_over_within s of START"
    sleep 1
    shoot_output "$1"
    black=$(convert "$shot" -fill white +opaque black -morphology Dilate Square:6 \
        -format '%[fx:round((1 - mean) * w * h)]\n' info:) || true
    [[ $black =~ ^[0-9]+$ ]] || fail "cannot count the black pixels on $1: $black"
    [ "$black" -eq 0 ] || fail "the message's body is unpainted: $black pixels of black area"
}
