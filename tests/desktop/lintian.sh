#!/usr/bin/env bash
# Checks the Debian package as a distribution does before taking it: Debian's lintian, with
# every tag it gives shown and explained, fails on any error or warning.
#     lintian.sh PACKAGE_DIR
set -euo pipefail
deb=$(echo "$1"/*.deb)

status=0
report=$(lintian --info --display-info --pedantic "$deb" 2>&1) || status=$?
echo "$report"
[ "$status" -eq 0 ] || { echo "FAIL: lintian exited with status $status" >&2; exit 1; }
if grep -q '^[EW]: ' <<<"$report"; then
    echo "FAIL: lintian's errors and warnings:" >&2
    grep '^[EW]: ' <<<"$report" >&2
    exit 1
fi
echo "lintian test passed: no error, no warning"
