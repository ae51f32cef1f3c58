#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program of the build under Wine. Wine's own services, started by the first
# program of a session, keep that program's standard error open: give them a file in place of
# the caller's pipe, so that the caller (ctest) sees the end of the program, and pass on what the
# program wrote there.
err=$(mktemp)
wine "$@" 2>"$err"
status=$?
cat "$err" >&2
rm -f "$err"
exit $status
