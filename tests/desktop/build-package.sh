#!/usr/bin/env bash
# Builds the Debian package from the build directory, as `cpack -G DEB` does for a user, under a
# given umask, into a folder of its own for the tests that read it.
#     build-package.sh BUILD_DIR PACKAGE_DIR UMASK
set -euo pipefail
build=$1 out=$2
umask "$3"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" ||
    { cat "$out/cpack.log" >&2; fail "cpack could not build the package"; }
packages=("$out"/*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "expected one package, got: ${packages[*]}"
echo "built $(basename "${packages[0]}") under umask $3"
