#!/usr/bin/env bash
# Rebuilds the game's pictures from the XPM pixel maps in this directory.
# Needs ImageMagick's `convert`. Run it after editing any *.xpm file:
#     assets/make-pictures.sh
set -euo pipefail
cd "$(dirname "$0")"

# Sprites: GIF keeps the exact palette and one-bit transparency ("None" in the XPM).
for name in pilot island cloud; do
    convert "$name.xpm" -strip "$name.gif"
done

# The icon, the window's at 32×32 and each size drawn for the icon theme: fully opaque 8-bit
# palette PNG, no timestamps so rebuilds are byte-identical.
for name in icon icon-16 icon-24 icon-48; do
    convert "$name.xpm" -alpha off -strip -define png:exclude-chunks=date,time "PNG8:$name.png"
done

echo "pictures rebuilt in $(pwd)"
