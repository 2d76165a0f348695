#!/usr/bin/env bash
# Installs a Debian package of the game with apt, as a user does, starts the installed game by
# name from the path, as its launcher entry does, sees it draw its window and close cleanly, and
# removes the package again. It changes the system it runs on, so scripts/test-debian runs it
# in its chroot, and ctest never does.
#     scripts/lib/apt-install.sh PACKAGE
set -euo pipefail
deb=$(realpath "$1")
here=$(dirname "$0")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends "$deb" || fail "apt could not install $deb"
trap 'apt-get purge -y -q pomaru >/dev/null' EXIT
# Where a user's path on Debian has games.
PATH=$PATH:/usr/local/games:/usr/games
[ "$(command -v pomaru)" = /usr/games/pomaru ] || fail "pomaru on the path is $(command -v pomaru)"
(
    source "$here/xsession.sh"
    start_x_session
    pomaru &
    game_pid=$!
    window=$(wait_for_window "ピロナ2")
    sky() {
        picture_of "$window" "$session_dir/window.png"
        [ "$(pixel_of "$session_dir/window.png" "$sky_x" "$sky_y")" = '#00FFFF' ]
    }
    poll_for 30 sky || fail "the installed game does not draw its sky"
    close_game "$game_pid"
    [ "$game_status" -eq 0 ] || fail "the installed game exited with status $game_status"
)
echo "apt install test passed: $deb on $(. /etc/os-release && echo "$PRETTY_NAME")"
