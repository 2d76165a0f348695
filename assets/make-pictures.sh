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

# Window icon: fully opaque 8-bit palette PNG, no timestamps so rebuilds are byte-identical.
convert icon.xpm -alpha off -strip -define png:exclude-chunks=date,time PNG8:icon.png

echo "pictures rebuilt in $(pwd)"
