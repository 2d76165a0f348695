#!/usr/bin/env bash
# Checks the Debian package that build-package.sh built, as `cpack -G DEB` builds it for a user,
# for what a desktop needs of it: the program in /usr/games, launcher entry, metainfo, icons and
# manual page where a desktop looks for them, the documents Debian asks for, the libraries and
# font the game runs with among its dependencies, and a program that starts.
#     package.sh PACKAGE_DIR DESKTOP_ID
set -euo pipefail
deb=$(echo "$1"/*.deb) id=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in usr/games/pomaru \
    "usr/share/applications/$id.desktop" \
    "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/"{16x16,24x24,32x32,48x48,64x64,128x128}"/apps/$id.png" \
    usr/share/man/man6/pomaru.6.gz \
    usr/share/doc/pomaru/{copyright,changelog.gz}; do
    grep -qx "./$path" <<<"$contents" || fail "the package has no $path"
done

depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-ipafont-gothic libqt6widgets6; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# Without Qt's Wayland plugin the game cannot start on a desktop without X.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -Eq "(^|, )qt6-wayland( |,|$)" <<<"$recommends" || fail "Recommends lacks qt6-wayland"

# The release the package carries is the newest one the metainfo tells software centres of.
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -x "$deb" "$work/root"
newest=$(grep -o '<release version="[^"]*"' "$work/root/usr/share/metainfo/$id.metainfo.xml" |
    head -n 1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "package version $version, newest release in the metainfo $newest"
newest=$(zcat "$work/root/usr/share/doc/pomaru/changelog.gz" | dpkg-parsechangelog -l- -S Version)
[ "$newest" = "$version" ] || fail "package version $version, newest entry in the changelog $newest"

# The release's date is one: the changelog's newest entry, the metainfo's newest release and the
# manual page show it, and every file of the package carries its time, unless the packager gave
# another in SOURCE_DATE_EPOCH.
released=$(zcat "$work/root/usr/share/doc/pomaru/changelog.gz" | dpkg-parsechangelog -l- -S Timestamp)
day=$(date -u -d "@$released" +%F)
grep -q "<release version=\"$version\" date=\"$day\">" \
    "$work/root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release is not dated $day"
zcat "$work/root/usr/share/man/man6/pomaru.6.gz" | grep -q "^\.TH POMARU 6 \"$day\"" ||
    fail "the manual page is not dated $day"
stamped=${SOURCE_DATE_EPOCH:-$released}
times=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time --utc | awk '{print $4 " " $5}' | sort -u)
[ "$times" = "$(date -u -d "@$stamped" '+%F %T')" ] ||
    fail "the package's files are not all dated $(date -u -d "@$stamped"): $times"

appstreamcli validate-tree --no-net "$work/root/usr" || fail "the packaged tree is not valid"

# A desktop shows the entry only where it finds the program the entry tries.
entry=$work/root/usr/share/applications/$id.desktop
tried=$(sed -n 's/^TryExec=//p' "$entry")
[ -x "$work/root/usr/games/$tried" ] || fail "the entry tries $tried, which is not in /usr/games"

# The packaged program, started as the entry starts it, from the path that has /usr/games on it,
# shows the game's window, and the window's class is the one the entry names, so that a desktop
# groups it under the entry.
command=$(sed -n 's/^Exec=//p' "$entry")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
(
    source "$(dirname "$0")/../../scripts/lib/xsession.sh"
    start_x_session
    PATH=$work/root/usr/games:$PATH $command &
    game_pid=$!
    window=$(wait_for_window "ピロナ2")
    xprop -id "$window" WM_CLASS | grep -q "\"$wm_class\"\$" ||
        fail "window class $(xprop -id "$window" WM_CLASS) is not $wm_class"
    wmctrl -c "ピロナ2"
    wait "$game_pid" || fail "the packaged game did not exit cleanly"
)
echo "package test passed: $(basename "$deb"), Depends: $depends"
