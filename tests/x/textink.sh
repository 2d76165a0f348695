# Shared by the tests of the real program that check its texts against tests/textink's drawings.
# Set `textink` to that program and `pictures` to the folder the captures and the drawings are
# left in, then source this after scripts/lib/xsession.sh.

# The window's face: 9 points at 96 dots to the inch, whatever the desktop's font size; the
# label's own size.
readonly text_px=12 label_px=35

# The last character of each pump's caption.
pump_digit=([1]=１ [2]=２ [3]=３ [4]=４ [5]=５)

# What the label and the message can show in a game nobody pumps: the whole metres flown.
mapfile -t metres < <(seq -f '%gm' 0 999)

# textink exits 0 on a match and 1 on none. Built with the sanitizers, it exits with this status
# when they report, so that a report is never taken for no match.
readonly textink_sanitizer_status=90
# Runs textink with the arguments and leaves its status in textink_status. Any status but a
# match or none fails the test with textink's error output.
run_textink() {
    local errors=$session_dir/textink-errors
    textink_status=0
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}exitcode=$textink_sanitizer_status" \
        "$textink" "$@" 2>"$errors" || textink_status=$?
    ((textink_status <= 1)) || fail "textink ended with status $textink_status: $(cat "$errors")"
}

# Shoots the window into the file `shot` until the text in its part WxH+X+Y is one of the
# texts drawn in the face at the size, and says which; a window just shown or changed may not
# have been painted yet.
expect_text() {
    local window=$1 shot=$2 part=$3 face=$4 size=$5 name=$6
    shift 6
    local drawing=$pictures/$name-drawn.png answer=$session_dir/textink-answer
    local deadline=$((SECONDS + 20))
    while [ $SECONDS -lt $deadline ]; do
        timeout 10 import -window "$window" "$pictures/$shot" || fail "no picture of the window"
        run_textink "$pictures/$shot" "$part" "$face" "$size" "$drawing" "$@" >"$answer"
        [ "$textink_status" != 0 ] || { echo "$name: \"$(cat "$answer")\"" && return; }
        sleep 0.1
    done
    fail "$name in $pictures/$shot ($part) is not drawn as in $drawing: $(cat "$answer")"
}

# The pump captions in IPAPGothic, once START has uncovered them.
expect_pump_captions() {
    local window=$1 k
    for k in 1 2 3 4 5; do
        expect_text "$window" pumps.png "$(pump_caption_line "$k" 1)" IPAPGothic $text_px \
            "pump$k-top" 空気入
        expect_text "$window" pumps.png "$(pump_caption_line "$k" 2)" IPAPGothic $text_px \
            "pump$k-bottom" "れ${pump_digit[k]}"
    done
}

# The label's distance, in its place before it has to widen.
expect_label() {
    local window=$1 shot=$2
    expect_text "$window" "$shot" "$label_area" IPAPGothic $label_px label "${metres[@]}"
}

# The prompt of a "GAME OVER" message, in the top half of the box, above its OK button.
expect_message_text() {
    local message=$1 face=$2 width height
    read -r width height < <(xwininfo -id "$message" |
        awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
    expect_text "$message" message.png "${width}x$((height / 2))+0+0" "$face" $text_px message \
        "${metres[@]/#/ }"
}

# "PUSHU-" stands beside the balloon that burst. While the message is up no second balloon can
# have burst, so one of the five places shows it in the face, and this prints which.
burst_text_beside() {
    local window=$1 face=$2 shot=$pictures/over.png i beside=()
    timeout 10 import -window "$window" "$shot" || fail "no picture of the window"
    for i in 1 2 3 4 5; do
        run_textink "$shot" "54x20+$((burst_text_left[i] - 2))+$burst_text_top" "$face" $text_px \
            "$pictures/PUSHU-drawn.png" PUSHU- >/dev/null
        [ "$textink_status" != 0 ] || beside+=("$i")
    done
    [ ${#beside[@]} -eq 1 ] ||
        fail "\"PUSHU-\" is not drawn as in $pictures/PUSHU-drawn.png beside one balloon in $shot"
    echo "${beside[0]}"
}
