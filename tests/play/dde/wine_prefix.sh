#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The Wine prefix that one test run shares: `start DIR` makes it in DIR with the null graphics
# driver (no display needed) and keeps its wineserver running; `stop DIR` stops that server and
# removes DIR. Only this prefix's server is touched.
set -e
action=$1
dir=$2
export WINEPREFIX="$dir/prefix" TMPDIR="$dir/tmp" WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY

stop_server() {
  if [ -d "$WINEPREFIX" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
}

case $action in
  start)
    stop_server  # of a run that ended before its stop
    rm -rf "$dir"
    mkdir -p "$TMPDIR"
    wineboot -i </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
    # The driver setting counts for a fresh server: restart it, and keep it between the tests'
    # programs (it ends by itself a minute after the last one, should the stop never come).
    stop_server
    wineserver -p60 </dev/null >/dev/null 2>&1
    ;;
  stop)
    stop_server
    rm -rf "$dir"
    ;;
  *)
    echo "usage: wine_prefix.sh start|stop DIR" >&2
    exit 2
    ;;
esac
