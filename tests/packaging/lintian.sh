#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package of the build and has lintian check it: any error or warning fails, and
# lintian's report is shown either way.
set -eu
build=$1
command -v lintian >/dev/null 2>&1 || { echo "FAIL: lintian is not installed"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$scratch"/deb/vantile_*.deb)
status=0
# Root is warned about, which says nothing of the package.
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges is not recommended!$' "$scratch/lintian.log" || true
[ "$status" -eq 0 ] || { echo "FAIL: lintian found errors or warnings in $(basename "$deb")"; exit 1; }
echo "lintian finds no error or warning in $(basename "$deb")"
