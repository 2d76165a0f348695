# Where the game's window shows what the tests and the scripts look at and click, in window
# pixels at scale 1. The game lays its window out in twips, 15 to the pixel: each comment gives
# the twips a value comes from, and the value is their pixel, rounded.

# The client area, 4710 x 4125.
client_width=314 client_height=275

# A point of the sky, and one of the sea band, which runs from 3000 down to the bottom.
sky_x=5 sky_y=5
sea_top=200
sea_x=5 sea_y=205

# Balloon k hangs centred at 800·k, 500.
balloon_x=([1]=53 [2]=107 [3]=160 [4]=213 [5]=267)
balloon_y=33
# A full balloon is 400 high from its centre: 49 rows of its colour through its middle, inside its
# outline. A pump's click puts 40 back, 5 rows.
full_balloon_rows=49 pump_rows=5
# The band of the balloons, full ones too, and the band below it, where only the strings cross
# the sky.
balloons_band=314x62+0+0
strings_band=314x16+0+62
# The rows of sky the cloud drifts along: 360 high from 1200.
cloud_rows=314x24+0+80

# "PUSHU-" beside balloon k starts 300 + 900·(k - 1) from the left, in the row from 31 down.
burst_text_left=([1]=20 [2]=80 [3]=140 [4]=200 [5]=260)
burst_text_top=31

# The pilot's box, 480 x 480 at 2160, 1900, where he hangs until the fall; and a point of him
# there, where the sky shows once he has fallen.
pilot_box=32x32+144+127
pilot_x=160 pilot_y=140

# The distance label, 1305 x 600 at 3360, 1920, before it widens.
label_area=87x40+224+128

# START, 4095 x 855 at 480, 3240, covers the pumps until it is clicked: a point inside it, and
# its face inside its frame of 4 pixels, where its caption is drawn.
start_x=150 start_y=240
start_face=265x49+36+220

# Pump k, 600 x 850 at 500 + 800·(k - 1), 3240: its left edge, its width, and the middle of its
# height, where it is clicked.
pump_left=([1]=33 [2]=87 [3]=140 [4]=193 [5]=247)
pump_width=40
pump_middle_y=244
# The caption of pump k wraps after its third character: the part of its face that shows line 1
# or line 2, as WxH+X+Y.
pump_caption_line() {
    local k=$1 line=$2
    echo "36x24+$((pump_left[k] + 2))+$((220 + 24 * (line - 1)))"
}

# Prints an area WxH+X+Y of the window at scale 1 in the device pixels of a scale.
at_scale() {
    local width height x y
    IFS='x+' read -r width height x y <<<"$1"
    echo "$((width * $2))x$((height * $2))+$((x * $2))+$((y * $2))"
}
