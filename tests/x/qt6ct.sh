#!/usr/bin/env bash
# Plays a whole game of the real program under a player's own desktop settings, made with qt6ct
# in a private configuration folder: `dark-scheme`, a dark colour scheme whose text turns grey
# in an inactive window, or `large-font`, a general font of 20 points in another family than
# the default. Whatever the theme, the label and "PUSHU-" stay black on the sky, in the active
# window and in the inactive one while the message is up; whatever the font's size, START, the
# pump captions, "PUSHU-" and the message keep the size the layout was drawn for, in the
# desktop's family. Each text is checked against tests/textink's drawing of it in black; the
# captures and the drawings are left in the given folder to be looked at.
set -euo pipefail
game=$1
textink=$2
setup=$3
pictures=$4
here=$(dirname "$0")
source "$here/../../scripts/lib/xsession.sh"
source "$here/textink.sh"

rm -rf "$pictures"
mkdir -p "$pictures"
start_x_session
# The game and textink alike: the desktop's family is the one textink draws as "default".
export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME=$session_dir/config
# Each leaks what the theme has fontconfig load as Qt starts it. Fontconfig keeps no frame
# pointers: only the slow unwinder's stacks reach from its blocks back to the theme.
export LSAN_OPTIONS=suppressions=$here/../lsan-qt6ct.supp:fast_unwind_on_malloc=0
LSAN_OPTIONS+=:malloc_context_size=64
config=$XDG_CONFIG_HOME/qt6ct
mkdir -p "$config/colors"

case $setup in
dark-scheme)
    # qt6ct's own "darker" scheme, its text greyed in inactive windows as Adwaita-Dark's is.
    # The roles in qt6ct's order: WindowText, Button, Light, Midlight, Dark, Mid, Text,
    # BrightText, ButtonText, Base, Window, Shadow, Highlight, HighlightedText, Link,
    # LinkVisited, AlternateBase, NoRole, ToolTipBase, ToolTipText, PlaceholderText.
    cat >"$config/colors/dark.conf" <<'SCHEME'
[ColorScheme]
active_colors=#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, #ffffffff, #ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff
inactive_colors=#ff929595, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff929595, #ffffffff, #ff929595, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, #ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff
disabled_colors=#ff808080, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ff808080, #ffffffff, #ff808080, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #ff808080, #ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff
SCHEME
    cat >"$config/qt6ct.conf" <<CONFIG
[Appearance]
color_scheme_path=$config/colors/dark.conf
custom_palette=true
style=Fusion
CONFIG
    family=default
    ;;
large-font)
    family="DejaVu Serif"
    cat >"$config/qt6ct.conf" <<CONFIG
[Appearance]
style=Fusion
[Fonts]
general="$family,20,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
CONFIG
    ;;
*) fail "unknown set-up $setup" ;;
esac

"$game" &
game_pid=$!
window=$(wait_for_window "ピロナ2")

# The buttons take the theme's colours, light text on dark under the dark scheme, which
# textink, drawing in black, does not tell from its background.
[ "$setup" = large-font ] &&
    expect_text "$window" start.png "$start_face" "$family" $text_px START START
expect_text "$window" start.png "$label_area" IPAPGothic $label_px label 0m

start_game "$window"
[ "$setup" = large-font ] && expect_pump_captions "$window"

message=$(wait_for_window "GAME OVER" "$game_over_within")
message_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$message" ]; }
poll_for 10 message_active || fail "the game's window is still the active one with the message up"
case $setup in
dark-scheme)
    picture_of "$message" "$pictures/message.png"
    expect_pixel "$pictures/message.png" 3 3 '#222020' "the message box in the scheme's colours"
    ;;
large-font) expect_message_text "$message" "$family" ;;
esac
echo "PUSHU-: beside balloon $(burst_text_beside "$window" "$family")"
# The message stands over the label; moved off the game's window, it lets the window paint the
# label again, inactive as it is.
timeout 10 xdotool windowmove "$message" 0 470 || fail "the message could not be moved"
expect_label "$window" inactive.png
message_active || fail "the game's window became the active one when the message moved"

dismiss_every_message "$window"
bursts=$(bursts_shown "$window")
[ "$bursts" -eq "$messages_dismissed" ] ||
    fail "$messages_dismissed messages were shown for $bursts balloons that burst"
expect_label "$window" after.png

close_game "$game_pid"
[ "$game_status" -eq 0 ] || fail "game exited with status $game_status"
echo "every text black on the sky and at the layout's size under the $setup set-up"
