#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's screenshot is the window the program shows today: a fresh one, made as
# `make screenshot` makes it, has the same bytes as docs/screenshot.png (the PNG writer writes the
# same pixels as the same bytes). A change to the window's look fails here until
# `make screenshot` remakes the committed one.
# usage: screenshot_matches.sh READMESHOT VANTILE COMMITTED FRESH
set -u
shot=$1
vantile=$2
committed=$3
fresh=$4
"$shot" "$vantile" "$fresh" || { echo "FAIL: the screenshot could not be made"; exit 1; }
cmp -s "$fresh" "$committed" && { echo "the README's screenshot is the window of today"; exit 0; }
# A second one tells a window that looks different from a screenshot that varies between runs.
"$shot" "$vantile" "$fresh.again" || { echo "FAIL: the screenshot could not be made"; exit 1; }
if ! cmp -s "$fresh" "$fresh.again"; then
  echo "FAIL: two screenshots of the same window differ ($fresh, $fresh.again)"
  exit 1
fi
echo "FAIL: $committed is not the window the program shows now ($fresh is):"
echo "run make screenshot and commit $committed"
exit 1
