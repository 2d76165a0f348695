#!/usr/bin/env bash
# Builds the Debian package twice by the steps of docs/install.md, without SOURCE_DATE_EPOCH, in
# two copies of the source at different paths and with other file times, as two clones made at
# different times have them. The two packages must be the same file.
#     reproducible.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2
source "$(dirname "$0")/release-build.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

unset SOURCE_DATE_EPOCH
rm -rf "$work"
copy_source "$source" "$work/first/pomaru"
copy_source "$source" "$work/second/pomaru-1.0.0"
find "$work/second" -type f -exec touch -d "2001-02-03 04:05:06" {} +
(cd "$work/first/pomaru" && release_build)
(cd "$work/second/pomaru-1.0.0" && release_build)

first=$(echo "$work/first/pomaru/build/release/"*.deb)
second=$(echo "$work/second/pomaru-1.0.0/build/release/"*.deb)
if ! cmp -s "$first" "$second"; then
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
    diff <(dpkg-deb --ctrl-tarfile "$first" | tar -xO ./md5sums) \
        <(dpkg-deb --ctrl-tarfile "$second" | tar -xO ./md5sums) >&2 || true
    fail "two builds of the same source made different packages"
fi
sha256sum "$first" "$second"
echo "reproducible test passed: $(basename "$first") twice the same"
