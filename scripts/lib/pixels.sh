# Counts the pixels in which two pictures differ, for the scripts and tests that compare captures.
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
