#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The vantile program's command line without a display: help, version, usage errors and the one
# line that says there is no display, each with its exit status.
set -u
vantile=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Runs vantile without any display, its output and errors kept apart; sets status.
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$vantile" "$@" \
    >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
}

run --help
[ "$status" -eq 0 ] || fail "--help ended with $status: $(cat "$scratch/err")"
grep -q '^Usage: vantile' "$scratch/out" || fail "--help printed: $(cat "$scratch/out")"
[ ! -s "$scratch/err" ] || fail "--help wrote errors: $(cat "$scratch/err")"

run --version
[ "$status" -eq 0 ] || fail "--version ended with $status"
grep -qx 'vantile [0-9][0-9.]*' "$scratch/out" || fail "--version printed: $(cat "$scratch/out")"

run --no-such-option
[ "$status" -eq 2 ] || fail "an unknown option ended with $status"
grep -q -- '--no-such-option' "$scratch/err" || fail "the usage error said: $(cat "$scratch/err")"

run
[ "$status" -eq 1 ] || fail "without a display the program ended with $status"
[ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "without a display it wrote: $(cat "$scratch/err")"
grep -q 'no display' "$scratch/err" || fail "without a display it wrote: $(cat "$scratch/err")"

# A display that cannot be opened: one line too, not the toolkit's abort.
status=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:99999 "$vantile" \
  >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
[ "$status" -eq 1 ] || fail "with a display that is not there the program ended with $status"
[ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "with a display that is not there it wrote: $(cat "$scratch/err")"
grep -q ':99999' "$scratch/err" || fail "the message does not name the display: $(cat "$scratch/err")"
echo "the command line works without a display"
