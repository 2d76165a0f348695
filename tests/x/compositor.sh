# A nested Wayland compositor for the tests of the real program under Wayland: Debian's weston,
# shown as one window of the private X server, so that xdotool's pointer and keys reach it as a
# player's would. Source scripts/lib/xsession.sh first and call start_x_session.

# Starts weston and waits for it; leaves its socket in WAYLAND_DISPLAY and its window in
# weston_window.
start_weston() {
    local config=$XDG_RUNTIME_DIR/weston.ini log=$XDG_RUNTIME_DIR/weston.log
    # A plain black desktop without a panel, animations or a screen lock, so that nothing but the
    # game moves on it; no on-screen keyboard.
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
    # Pixman: Xvfb has no graphics acceleration to draw with.
    weston --config="$config" --backend=x11-backend.so --use-pixman --width=500 --height=400 \
        --socket=weston >"$log" 2>&1 &
    if ! poll_for 20 weston_settled $! || ! weston_up; then
        cat "$log" >&2
        fail "weston did not start"
    fi
    export WAYLAND_DISPLAY=weston
    # Weston follows the X pointer only once it has entered its window: the pointer starts
    # outside, so that the first move into the window is seen.
    xdotool mousemove --window "$weston_window" -- -10 -10
}

# Weston is up, or has died: either ends the wait for it.
weston_settled() {
    weston_up || has_ended "$1"
}

# Sets weston_window; true once weston shows its window and listens on its socket.
weston_up() {
    weston_window=$(xdotool search --onlyvisible --class '^Weston Compositor$' 2>/dev/null |
        head -n 1) || true
    [ -S "$XDG_RUNTIME_DIR/weston" ] && [ -n "$weston_window" ]
}
