#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs build-qt.sh and, while it builds, tells its steps on standard error from its logs: getting
# the source, configuring, building with a count of the steps done every minute, installing, and
# where each log is. build-qt.sh itself stays quiet, and unchanged: its text is part of the key of
# the Qt it keeps, so any change to it builds Qt again. Prints the Qt folder on its last line.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vantile
mkdir -p "$cache"
out=$(mktemp)
since=$(mktemp "$cache/.started.XXXXXX")
trap 'rm -f "$out" "$since"' EXIT

sh "$here/build-qt.sh" >"$out" &
builder=$!
said=""
last_count=0
tell() { echo "Qt for Windows: $*" >&2; }
while kill -0 "$builder" 2>/dev/null; do
  sleep 0.5
  # The folder build-qt.sh works in is made anew when it starts.
  work=$(find "$cache" -maxdepth 1 -type d -name 'qt-*-mingw-*.build' -newer "$since" 2>/dev/null |
    head -n 1)
  [ -n "$work" ] || continue
  if [ -f "$work/install.log" ]; then step=install
  elif [ -f "$work/build.log" ]; then step=build
  elif [ -f "$work/configure.log" ]; then step=configure
  else step=source
  fi
  if [ "$step" != "$said" ]; then
    case $step in
      source) tell "getting Debian's qt6-base source into $work (a build of about 21 minutes on 2 cores, once)" ;;
      configure) tell "configuring; log: $work/configure.log" ;;
      build) tell "building; log: $work/build.log" ;;
      install) tell "installing; log: $work/install.log" ;;
    esac
    said=$step
    last_count=$(date +%s)
  fi
  if [ "$step" = build ] && [ $(($(date +%s) - last_count)) -ge 60 ]; then
    last_count=$(date +%s)
    done_steps=$(tail -c 4096 "$work/build.log" | grep -o '^\[[0-9]*/[0-9]*\]' | tail -n 1 | tr -d '[]')
    tell "building: ${done_steps:-0/?} steps done"
  fi
done
status=0
wait "$builder" || status=$?
[ "$status" -eq 0 ] || { tell "failed (status $status)"; exit "$status"; }
[ -z "$said" ] || tell "ready in $(tail -n 1 "$out")"
tail -n 1 "$out"
