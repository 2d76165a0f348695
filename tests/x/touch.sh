#!/usr/bin/env bash
# Plays the real program with fingers on KWin's screen at the given scale, as a Wayland client
# with no X server to fall back on: START tapped, then two and three fingers on the pumps at once
# during play, a tap during the game over, and the same fingers once the game is over. Each
# pump's air is read as a screen reader reads it. Captures after the taps are left in the given
# folder.
set -euo pipefail
game=$1
faketouch=$2
scale=$3
shots=$4
here=$(dirname "$0")
source "$here/../../scripts/lib/xsession.sh"
source "$here/../../scripts/lib/compositor.sh"

start_x_session 1280x1024
enable_accessibility_bus
grant_fake_input "$faketouch"
start_compositor kwin "$scale"
start_game_client "$game"
poll_for 30 client_area_shown "$scale" || fail "the game's window never showed its sea band"
surface=$(game_surface)
[ -n "$surface" ] || fail "the game asked for no window"
mkdir -p "$shots"
rm -f "$shots"/*.png

# The fingers: each command is sent to faketouch, which prints it back once KWin has taken it. It
# runs as a job of the test's, which ends it with the session.
taken=$session_dir/taken
mkfifo "$session_dir/fingers"
"$faketouch" <"$session_dir/fingers" >"$taken" 2>"$session_dir/faketouch.log" &
faketouch_pid=$!
exec {fingers}>"$session_dir/fingers"
commands_sent=0
# Lands finger `id` on a point of the client area, in the layout's pixels; KWin takes it in its
# logical pixels, from its output's top-left corner, where the capture starts.
finger_down() { # id, x, y
    send_finger "down $1 $((client_x / scale + $2)) $((client_y / scale + $3))"
}
finger_up() { send_finger "up $1"; }
# A command written to a program that has ended would end the test without a word.
send_finger() { # command
    ! has_ended "$faketouch_pid" || fail "faketouch has ended: $(cat "$session_dir/faketouch.log")"
    echo "$1" >&"$fingers"
    commands_sent=$((commands_sent + 1))
    poll_for 10 all_taken ||
        fail "KWin did not take the touch \"$1\": $(cat "$session_dir/faketouch.log")"
}
all_taken() { [ "$(wc -l <"$taken")" -ge "$commands_sent" ]; }

# The screen reader: each pump's air, in percent of a full balloon, in air[1] to air[5].
coproc reader { exec /usr/bin/python3 "$here/air.py"; }
read_air() {
    local told
    [ -n "${reader_PID:-}" ] || fail "the screen reader has ended"
    echo >&"${reader[1]}"
    read -r -t 60 -u "${reader[0]}" told || fail "the screen reader told no air"
    [[ $told =~ ^[0-9]+( [0-9]+){4}$ ]] || fail "the screen reader told \"$told\""
    air=(- $told)
}

# What the game was told since the protocol log's line `mark`: the fingers that landed on its
# window, those lifted, and whether KWin cancelled any.
touches_told() {
    tail -n +"$((mark + 1))" "$protocol" | protocol_messages | awk -F '\t' -v surface="$surface" '
        $1 == "event" && $2 == "wl_touch" {
            split($4, arg, /[(), ]+/)
            if (arg[1] == "down" && arg[4] ~ "^wl_surface[@#]" surface "$") down++
            if (arg[1] == "up") up++
            if (arg[1] == "cancel") cancel++
        }
        END { print down + 0, up + 0, cancel + 0 }
    '
}
all_lifted() { # fingers
    local down up cancel
    read -r down up cancel < <(touches_told)
    [ "$cancel" -gt 0 ] || [ "$up" -ge "$1" ]
}

# Lands a finger on each pump given, 300 ms apart (KWin 5 takes three fingers that land within
# 250 ms of each other for its own gesture), and lifts them as quickly as it can in the order
# they landed. Leaves each pump's air just before the first lift in before[], and just after the
# game has been told of the last in after[].
tap_together() { # pump...
    local pump id=0 down up cancel
    mark=$(wc -l <"$protocol")
    for pump in "$@"; do
        [ "$id" -eq 0 ] || sleep 0.3
        id=$((id + 1))
        finger_down "$id" $((pump_left[pump] + pump_width / 2)) "$pump_middle_y"
    done
    read_air
    before=("${air[@]}")
    for ((id = 1; id <= $#; id++)); do
        finger_up "$id"
    done
    poll_for 10 all_lifted $# || fail "the game was not told that the fingers lifted"
    # The game handles what it was told at its next turn of the event loop.
    sleep 0.1
    read_air
    after=("${air[@]}")
    read -r down up cancel < <(touches_told)
    [ "$cancel" -eq 0 ] || fail "KWin cancelled the touches on the pumps $*"
    [ "$down" -eq $# ] || fail "the game was told of $down fingers on its window, not $#"
}

# Whether the pump is among those given.
among() { # pump, pumps...
    local pump=$1
    shift
    [[ " $* " == *" $pump "* ]]
}

# Fails unless the pumps given, and those alone, gave air between before[] and after[], during
# play. The ticks take air from every balloon alike, but for the balloons struck by lot, and a
# pump's 40 adds 10 %: so a pump tapped gave at most that, and at least half of it more than any
# pump left alone. No balloon left alone gains air.
expect_pumped_during_play() { # what, pump...
    local what=$1 k change most_alone=-100
    shift
    for k in 1 2 3 4 5; do
        change=$((after[k] - before[k]))
        among "$k" "$@" && continue
        [ "$change" -le 0 ] || fail "$what: pump $k, not tapped, gave $change %"
        ((change > most_alone)) && most_alone=$change
    done
    for k in "$@"; do
        change=$((after[k] - before[k]))
        [ "$change" -le 10 ] || fail "$what: pump $k gave $change %, more than one pump's 10 %"
        [ "$change" -ge $((most_alone + 5)) ] ||
            fail "$what: pump $k gave no air: $change % against $most_alone % left alone" \
                "(from ${before[*]:1} to ${after[*]:1})"
    done
    echo "$what: from ${before[*]:1} % to ${after[*]:1} %"
}

# With no tick to take air, exactly: 10 % from each pump given, nothing from any other.
expect_pumped_exactly() { # what, pump...
    local what=$1 k expected
    shift
    for k in 1 2 3 4 5; do
        expected=0
        among "$k" "$@" && expected=10
        [ $((after[k] - before[k])) -eq "$expected" ] ||
            fail "$what: pump $k gave $((after[k] - before[k])) %, not $expected %" \
                "(from ${before[*]:1} to ${after[*]:1})"
    done
    echo "$what: from ${before[*]:1} % to ${after[*]:1} %"
}

# Keeps a capture of what the player sees after a tap.
keep_shot() { # name
    shoot "$compositor_window"
    cp "$shot" "$shots/$1.png"
}

# Reads each pump's air and tells whether every one passes the test `[ AIR OPERATOR PERCENT ]`.
every_air() { # operator, percent
    local k
    read_air
    for k in 1 2 3 4 5; do
        [ "${air[k]}" "$1" "$2" ] || return 1
    done
}
# Pumps land once their balloons have lost more than a pump's air, or the tick cuts them back to
# full: every balloon at 85 % or less.
all_down_to_85() { every_air -le 85; }
# A balloon below 10 of its 400: the game is over, in its fall or its message.
one_burst() { ! every_air -gt 2; }

# The game takes touches once the seat has a touch screen: KWin 6 adds one as faketouch binds its
# protocol, and takes it away as faketouch leaves. The game asks for its wl_touch then; touches
# sent before would be lost.
touches_taken() {
    protocol_messages <"$protocol" | awk -F '\t' '
        $1 == "request" && $2 == "wl_seat" && $4 ~ /^get_touch\(/ { taken = 1 }
        $1 == "request" && $2 == "wl_touch" && $4 == "release()" { taken = 0 }
        END { exit !taken }
    '
}
poll_for 10 touches_taken || fail "the game took no touches"

mark=$(wc -l <"$protocol")
finger_down 1 "$start_x" "$start_y"
finger_up 1
poll_for 10 all_lifted 1 || fail "the game was not told of the tap on START"
poll_for 10 all_down_to_85 || fail "the balloons did not go down after START was tapped"

tap_together 1 2
keep_shot two-fingers
expect_pumped_during_play "two fingers on pumps 1 and 2 during play" 1 2
poll_for 10 all_down_to_85 || fail "the balloons did not go down again"
tap_together 1 2 3
keep_shot three-fingers
expect_pumped_during_play "three fingers on pumps 1, 2 and 3 during play" 1 2 3

poll_for "$game_over_within" one_burst || fail "no balloon burst within $game_over_within s"
tap_together 1 5
keep_shot game-over
# From the burst until its message is dismissed, the game holds input and no tick runs.
expect_pumped_exactly "two fingers on pumps 1 and 5 during the game over"
dismiss_messages_until_quiet "$compositor_window"

# The game is over and no tick takes air any more: the pumps still take taps, as clicks.
tap_together 1 2
expect_pumped_exactly "two fingers on pumps 1 and 2 after the game" 1 2
tap_together 1 2 3
expect_pumped_exactly "three fingers on pumps 1, 2 and 3 after the game" 1 2 3
echo "KWin at scale $scale: every finger pumped"
