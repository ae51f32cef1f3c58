#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The man pages describe the programs as they are: every option that a program's own help names
# is in its page, the editor's page names what the editor does, no page keeps the first version's
# limits, and groff reads each without a warning.
# usage: man_pages.sh PACKAGING_DIR VANTILE VANTILE_ART
set -u
pages=$1
vantile=$2
vantile_art=$3
status=0
fail() { echo "FAIL: $*"; status=1; }

for page in "$pages"/*.1; do
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  # The first version's picture: 80 x 50 cells of one byte each, Undo back to the stroke's start.
  if grep -n -i -e '80 by 50' -e 'one 8-bit character' -e 'since the latest stroke' "$page"; then
    fail "$(basename "$page") describes the first version's limits"
  fi
done

# Each long option of a program's help, in the page of that program.
options_in_page() {
  help=$1
  page=$2
  for option in $(echo "$help" | grep -o -- '--[a-z][a-z0-9-]*' | sort -u); do
    grep -q -- "$(echo "$option" | sed 's/-/\\\\-/g')" "$page" ||
      fail "$(basename "$page") lacks $option, which the help names"
  done
}
options_in_page "$(env -u DISPLAY -u WAYLAND_DISPLAY "$vantile" --help)" "$pages/vantile.1"
art_help=$("$vantile_art" --help)
for command in cells region convert show render; do
  art_help="$art_help $("$vantile_art" "$command" --help)"
done
options_in_page "$art_help" "$pages/vantile-art.1"
# vantile-dde's usage text, which it prints only on Windows, names --ansi and its exit status 4.
grep -q -- '\\-\\-ansi' "$pages/vantile-dde.exe.1" || fail "vantile-dde.exe.1 lacks --ansi"
grep -q '4 a character has no spelling' "$pages/vantile-dde.exe.1" ||
  fail "vantile-dde.exe.1 lacks the exit status 4"

# What the editor does today.
for topic in '1000 x 2000' 'UTF-8' 'ANSI art' 'Redo' 'Copy' 'Paste' 'Fill' 'Zoom In' \
  'Tools window' 'Picture size' 'recovery copy' 'Unifont' 'EXIT STATUS'; do
  grep -q "$topic" "$pages/vantile.1" || fail "vantile.1 does not name $topic"
done
[ "$status" -eq 0 ] && echo "the man pages describe the programs"
exit "$status"
