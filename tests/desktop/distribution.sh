#!/usr/bin/env bash
# Builds the Debian package as a distribution configures a build, for /usr with the game in
# games/. CPack must make the same file as the steps of docs/install.md, which reproducible.sh
# followed, and `cmake --install` of that build must put the game in /usr/games.
#     distribution.sh SOURCE_DIR WORK_DIR REPRODUCIBLE_WORK_DIR
set -euo pipefail
source=$1 work=$2 reference=$3
source "$(dirname "$0")/release-build.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
copy_source "$source" "$work/pomaru"
cd "$work/pomaru"
release_build -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games

deb=$(echo build/release/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
grep -qx ./usr/games/pomaru <<<"$contents" || fail "the package has no usr/games/pomaru"
grep -q '^\./usr/bin' <<<"$contents" && fail "the package has a usr/bin"
release_deb=$(echo "$reference/first/pomaru/build/release/"*.deb)
cmp -s "$deb" "$release_deb" || fail "the package differs from the one docs/install.md's build makes"

DESTDIR=$work/root cmake --install build/release >/dev/null
[ -x "$work/root/usr/games/pomaru" ] || fail "cmake --install put no program in /usr/games"
echo "distribution-style build test passed"
