#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch root and checks what a desktop needs of it: the programs,
# the menu entry, the metadata, the icons, the man pages and the package's documents, each
# validated by its own tool; the desktop launcher's first start; and the Debian package's
# contents and dependencies.
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
DESTDIR="$scratch/root" cmake --install "$build" >/dev/null
usr="$scratch/root$prefix"
for file in bin/vantile bin/vantile-art libexec/vantile/vantile-desktop \
    share/applications/org.vantile.Vantile.desktop share/metainfo/org.vantile.Vantile.metainfo.xml \
    share/man/man1/vantile.1.gz share/man/man1/vantile-art.1.gz \
    share/doc/vantile/copyright share/doc/vantile/changelog.gz \
    share/doc/vantile/examples/sunset.txt share/doc/vantile/examples/blocks.txt \
    share/doc/vantile/examples/logo.ans \
    share/icons/hicolor/scalable/apps/vantile.svg share/icons/hicolor/16x16/apps/vantile.png \
    share/icons/hicolor/48x48/apps/vantile.png share/icons/hicolor/256x256/apps/vantile.png \
    share/vantile/clients/weechat/vantile_play.py share/vantile/clients/irssi/vantile_play.pl \
    share/vantile/clients/hexchat/vantile_play.py; do
  [ -e "$usr/$file" ] || fail "not installed: $file"
done
pages="vantile vantile-art"
if grep -q '^VANTILE_WINDOWS_DDE:INTERNAL=.' "$build/CMakeCache.txt"; then
  [ -e "$usr/bin/vantile-dde.exe" ] || fail "not installed: bin/vantile-dde.exe"
  pages="$pages vantile-dde.exe"
fi
desktop-file-validate "$usr/share/applications/org.vantile.Vantile.desktop"
grep -q "^Exec=$prefix/libexec/vantile/vantile-desktop\$" \
  "$usr/share/applications/org.vantile.Vantile.desktop" || fail "the menu entry starts something else"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/org.vantile.Vantile.metainfo.xml" \
  >/dev/null || fail "metainfo does not validate"
for page in $pages; do
  [ -z "$(zcat "$usr/share/man/man1/$page.1.gz" | groff -man -z -ww 2>&1)" ] ||
    fail "$page.1 has warnings"
done
# The copyright file names a licence paragraph for every licence its stanzas use.
copyright="$usr/share/doc/vantile/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
for licence in $(sed -n 's/^License: //p' "$copyright" | sed 's/ and /\n/g' | sort -u); do
  grep -qx "License: $licence" "$copyright" || fail "the copyright file lacks the text of $licence"
done

# The launcher, with the program replaced by one that tells where it was started.
home="$scratch/home"
mkdir -p "$home"
sed "s|^exec .*|exec pwd|" "$usr/libexec/vantile/vantile-desktop" > "$scratch/launcher"
started=$(HOME="$home" XDG_DATA_HOME= sh "$scratch/launcher")
[ "$started" = "$home/.local/share/vantile" ] || fail "started in $started"
printf '[Vantile 1.0 Setup]\r\nInitialDir=%s/\r\n' "$home" | cmp -s - "$started/VANTILE1.INI" ||
  fail "first start settings: $(cat "$started/VANTILE1.INI")"
echo "Grid=1" >> "$started/VANTILE1.INI"
HOME="$home" XDG_DATA_HOME= sh "$scratch/launcher" >/dev/null
grep -q '^Grid=1$' "$started/VANTILE1.INI" || fail "a later start replaced the settings"

# The package holds the same tree and names what the programs load.
(cd "$build" && cpack -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/deb/vantile_*.deb)
contents=$(dpkg-deb -c "$deb")
for file in bin/vantile bin/vantile-art share/applications/org.vantile.Vantile.desktop; do
  echo "$contents" | grep -q "\.$prefix/$file\$" || fail "the package lacks $file"
done
# The description's lines are text, not the joints of a CMake list.
! dpkg-deb -f "$deb" Description | grep -n '^ *;' || fail "description lines begin with ;"
# The changelog's newest entry is the package's version.
changelog_version=$(zcat "$usr/share/doc/vantile/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] ||
  fail "the changelog's newest entry is $changelog_version, the package $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 unifont fonts-liberation2 zlib1g; do
  echo "$depends" | grep -q "$needed" || fail "Depends lacks $needed: $depends"
done
# The console font is built in: a console set-up would ask for a keyboard layout at install.
! echo "$depends" | grep -q "console-setup" || fail "Depends names a console set-up: $depends"
echo "installed tree and package are complete"
