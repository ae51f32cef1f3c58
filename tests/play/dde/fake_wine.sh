#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Stands in for wine running vantile-dde.exe, and for winepath (when the first argument is -w), in
# the tests of the Wine bridge. FAKE_WINE_DIR receives its arguments (args), its process id (pid)
# and its input (input); FAKE_WINE_MODE says how it behaves, FAKE_WINEPATH what winepath prints.
# For vantile-dde.exe --ansi it keeps its input in ansi-input, prints FAKE_ANSI_OUTPUT and exits
# with FAKE_ANSI_STATUS (hangs when that is "hang").
# With FAKE_WINE_HELPER set it leaves a helper behind that holds its output open, as Wine's server
# can; the helpers' process ids go to helpers. Like Wine, it talks on standard error.
dir=$FAKE_WINE_DIR
echo $$ >"$dir/pid"
printf '%s\n' "$@" >"$dir/args"
echo "fixme:stand-in: a line on standard error" >&2
if [ -n "$FAKE_WINE_HELPER" ]; then
  sleep 600 &
  echo $! >>"$dir/helpers"
fi

if [ "$1" = -w ]; then
  [ "$FAKE_WINE_MODE" = hang-name ] && exec sleep 30
  [ -n "$FAKE_WINEPATH" ] || exit 1
  printf '%s\r\n' "$FAKE_WINEPATH"
  exit 0
fi

if [ "$2" = --ansi ]; then
  cat >"$dir/ansi-input"
  [ "$FAKE_ANSI_STATUS" = hang ] && exec sleep 30
  printf '%s' "$FAKE_ANSI_OUTPUT"
  exit "${FAKE_ANSI_STATUS:-0}"
fi

case $FAKE_WINE_MODE in
  not-opened) exit 1 ;;
  hang-open) exec sleep 30 ;;
esac
echo opened
case $FAKE_WINE_MODE in
  gone) exit 2 ;;  # ends without reading its input
esac
cat >"$dir/input"
case $FAKE_WINE_MODE in
  poked) [ -s "$dir/input" ] && exit 0 || exit 3 ;;
  not-poked) exit 2 ;;
  hang-poke) exec sleep 30 ;;
esac
exit 64
