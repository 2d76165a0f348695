# Counts the pixels in which two pictures differ, and tells whether a capture is sharp, for the
# scripts and tests that compare captures.
# The script that sources this defines fail, which ends it.

# Prints how many pixels of one picture differ from the same pixel of another in any channel,
# alpha too. ImageMagick's "compare -metric AE" counted them until 7.1.2, which prints a distortion
# instead, so each channel of one is subtracted from the same channel of the other here. Fails
# when the pictures differ in size or the count cannot be read.
differing_pixels() {
    local first=$1 second=$2 sizes count
    sizes=$(identify -format '%wx%h\n' "$first" "$second") || fail "cannot read $first or $second"
    [ "$(sort -u <<<"$sizes" | wc -l)" = 1 ] ||
        fail "$first and $second are of different sizes: ${sizes//$'\n'/ }"
    count=$(convert -precision 15 \
        "$first" -colorspace sRGB -alpha set -channel RGBA -separate null: \
        \( "$second" -colorspace sRGB -alpha set -channel RGBA -separate \) +channel \
        -compose difference -layers composite -evaluate-sequence max -threshold 0 \
        -format '%[fx:round(mean * w * h)]' info: 2>&1) || true
    [[ $count =~ ^[0-9]+$ ]] || fail "cannot count the pixels $first and $second differ in: $count"
    echo "$count"
}

# Prints how many horizontally neighbouring device pixels of a part of a picture differ in
# colour, first where the left one is at an even x, then at an odd one. A picture drawn at half
# the density and blown up changes colour only between blocks: never at an even x.
colour_changes_by_parity() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- | awk -F'[,: ]+' '
        NR > 1 {
            split($0, parts, "#"); colour = substr(parts[2], 1, 6)
            if ($1 > 0 && $2 == row && colour != last) changes[($1 - 1) % 2]++
            row = $2; last = colour
        }
        END { print changes[0] + 0, changes[1] + 0 }'
}

expect_drawn_at_device_resolution() {
    local shot=$1 part=$2 what=$3 even odd
    read -r even odd < <(colour_changes_by_parity "$shot" "$part")
    ((even > 0 && odd > 0)) ||
        fail "$what: colour changes at $even even and $odd odd device pixels"
}

# The rows of sky the cloud drifts along show no colour but the cloud's own four and the white
# of the strings: a smoothed cloud would show dozens.
expect_cloud_unblurred() {
    local shot=$1 ratio=$2 colours
    colours=$(convert "$shot" -crop "$(at_scale "$cloud_rows" "$ratio")" +repage -unique-colors \
        -format '%w' info:) || true
    [[ $colours =~ ^[0-9]+$ ]] || fail "cannot count the colours of the cloud's rows: $colours"
    ((colours <= 4)) || fail "the cloud's rows show $colours colours at scale $ratio"
}
