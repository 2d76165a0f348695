#!/usr/bin/env bash
# Installs the build into a private prefix with a space in its path, as the per-user
# `cmake --install --strip` of docs/install.md does, and checks that a desktop finds the game there: a
# valid launcher entry and metainfo under one id, the stripped program the entry starts, a sharp
# icon of every size in the icon theme and the manual page; then that its uninstall
# removes every file installed and the game's own folders, and nothing of another program's.
#     install.sh BUILD_DIR DESKTOP_ID ASSETS_DIR
set -euo pipefail
build=$1 id=$2 assets=$3
screenshot=$(dirname "$0")/../../desktop/screenshot.png

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
source "$(dirname "$0")/../../scripts/lib/pixels.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/my games"
# Another program's icon, in a size folder the game installs to as well.
other_icon=$prefix/share/icons/hicolor/48x48/apps/other.png
mkdir -p "$(dirname "$other_icon")"
cp "$assets/icon-48.png" "$other_icon"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null

entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -x "$prefix/bin/pomaru" ] || fail "no program at bin/pomaru"
file "$prefix/bin/pomaru" | grep -q ', stripped' || fail "the program is not stripped"
[ -f "$entry" ] || fail "no launcher entry at share/applications/$id.desktop"
[ -f "$metainfo" ] || fail "no metainfo at share/metainfo/$id.metainfo.xml"

desktop-file-validate "$entry" || fail "launcher entry is not valid"
# The metainfo as the AppStream tools read it, the newer and the older (Debian 12's appstream-util,
# stricter about what it asks for and knowing fewer tags). appstreamcli fails on a warning or an
# error, not on a pedantic note. Debian 14 has no appstream-util.
appstreamcli validate --pedantic --no-net "$metainfo" || fail "metainfo is not valid"
if command -v appstream-util >/dev/null; then
    appstream-util validate-strict --nonet "$metainfo" || fail "metainfo is not valid to appstream-util"
elif apt-cache show appstream-util >/dev/null 2>&1; then
    fail "appstream-util is not installed: scripts/deps test installs it"
fi
# The whole tree: the metainfo's launchable must be the entry installed beside it.
appstreamcli validate-tree --no-net "$prefix" || fail "installed tree is not valid"

# The entry starts the game by name, from the path, where the package's /usr/games and a user's
# ~/.local/bin both are.
grep -qx "Exec=pomaru" "$entry" || fail "the entry does not start pomaru"
grep -qx "TryExec=pomaru" "$entry" || fail "the entry does not look for pomaru"
grep -qx "Icon=$id" "$entry" || fail "the entry's icon is not $id"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -n '@[A-Z_]*@' "$metainfo" && fail "the metainfo has placeholders left unset"
size=$(identify -format 'width="%w" height="%h"' "$screenshot")
grep -q "<image type=\"source\" $size>" "$metainfo" ||
    fail "the metainfo does not give the screenshot's size, $size"

# Each size the icon is drawn at is installed as drawn; the larger sizes are the 32x32 blown up,
# each icon pixel a square block of one colour, nothing smoothed, so only whole multiples of it.
for size in 16 24 32 48 64 128; do
    [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no ${size}x$size icon"
done
for installed in "$prefix"/share/icons/hicolor/*/apps/"$id.png"; do
    size=$(identify -format '%w' "$installed")
    [ "$installed" = "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" ] ||
        fail "$installed is ${size}x$size"
    drawn=$assets/icon-$size.png
    [ "$size" = 32 ] && drawn=$assets/icon.png
    if [ -f "$drawn" ]; then
        cmp -s "$drawn" "$installed" || fail "the ${size}x$size icon is not the one drawn at that size"
        continue
    fi
    [ $((size % 32)) = 0 ] || fail "${size}x$size icon: neither drawn nor a whole multiple of 32x32"
    convert "$assets/icon.png" -sample "${size}x${size}" "$prefix/expected.png"
    differing=$(differing_pixels "$prefix/expected.png" "$installed")
    [ "$differing" = 0 ] || fail "${size}x${size} icon: $differing pixels differ from the icon blown up pixel for pixel"
    rm "$prefix/expected.png"
done

# `man pomaru` finds the page of a game on the path, and the page reads without a complaint.
page=$(PATH=$prefix/bin:/usr/bin:/bin MANPATH= man -w pomaru) || fail "man does not find the page"
[ "$page" = "$prefix/share/man/man6/pomaru.6.gz" ] || fail "man finds $page"
complaints=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$complaints" ] || fail "the manual page: $complaints"
# Under every locale, as man formats it there: in ASCII under C, where the Japanese names cannot be
# drawn, their Latin readings alone; elsewhere each name with its reading beside it.
for locale in C C.UTF-8 ja_JP.UTF-8; do
    text=$(LC_ALL=$locale MANWIDTH=200 man --warnings -l "$page" 2>"$prefix/complaints" | tr -s ' \n' ' ')
    [ ! -s "$prefix/complaints" ] || fail "the manual page under $locale: $(cat "$prefix/complaints")"
    if [ "$locale" = C ]; then
        name='pomaru is Pirona 2, a small' pumps='pump, Kuukiire 1 to Kuukiire 5:'
    else
        name='pomaru is ピロナ2 (Pirona 2), a small' pumps='pump, 空気入れ１ (Kuukiire 1) to 空気入れ５ (Kuukiire 5):'
    fi
    grep -qF "$name" <<<"$text" || fail "the manual page under $locale does not read \"$name\""
    grep -qF "$pumps" <<<"$text" || fail "the manual page under $locale does not read \"$pumps\""
done
rm "$prefix/complaints"
zcat "$page" | grep -qx '\.SH FILES' || fail "the manual page has no FILES section"
for document in copyright changelog.gz; do
    [ -f "$prefix/share/doc/pomaru/$document" ] || fail "no share/doc/pomaru/$document"
done

# Removing an install: the list `cmake --install` leaves in the build directory holds every
# file it put in place, and only those; the uninstall target removes them, and then the folders
# of the game's own it leaves empty.
manifest=$build/install_manifest.txt
outside=$(grep -v "^$prefix/" "$manifest") && fail "the install list names files elsewhere: $outside"
cmake --build "$build" --target uninstall >"$work/uninstall.log" ||
    { cat "$work/uninstall.log" >&2; fail "the uninstall failed"; }
left=$(find "$prefix" -type f)
[ "$left" = "$other_icon" ] || fail "files left after the uninstall, besides the other program's icon: $left"
[ ! -e "$prefix/share/doc/pomaru" ] || fail "the uninstall left share/doc/pomaru"
for size in 16 24 32 64 128; do
    [ ! -e "$prefix/share/icons/hicolor/${size}x$size" ] ||
        fail "the uninstall left the icon folder ${size}x$size"
done
# Folders other programs install to stay, as the other program's icon does.
for folder in bin share/applications share/metainfo share/man/man6; do
    [ -d "$prefix/$folder" ] || fail "the uninstall removed $folder, which is not the game's own"
done
echo "install test passed"
