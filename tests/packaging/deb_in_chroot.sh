#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package into a fresh Debian 12 root with apt-get, as a person would, and
# checks that both programs work there. Needs root (exits 77, a skip, without it).
# The root is a minimal Debian 12 made once by debootstrap and kept in ~/.cache/vantile
# (debian-12-minbase; remove it to bootstrap anew); each run installs into a clean overlay of it.
set -eu
build=$1
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root for debootstrap and chroot"; exit 77; }
work=$(mktemp -d /var/tmp/vantile-chroot.XXXXXX)
root="$work/root"
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  umount "$root" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vantile
base=$cache/debian-12-minbase
mkdir -p "$cache"
# Made under a lock: another test run may want it at the same moment.
(
  flock 9
  if [ ! -f "$base.complete" ]; then
    rm -rf "$base"
    debootstrap --variant=minbase bookworm "$base" >"$work/debootstrap.log" 2>&1 ||
      { tail -20 "$work/debootstrap.log"; exit 1; }
    touch "$base.complete"
  fi
) 9>"$base.lock"
mkdir -p "$root" "$work/upper" "$work/overlay-work"
# What the run changes goes to its own upper folder; without overlays, a copy of the root.
mount -t overlay overlay -o "lowerdir=$base,upperdir=$work/upper,workdir=$work/overlay-work" \
  "$root" 2>/dev/null || { rmdir "$root" && cp -a "$base" "$root"; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$work"/deb/vantile_*.deb "$root/tmp/"
mount -t proc proc "$root/proc"
# As a person installs it: debconf may ask on the terminal (readline), Recommends come along. With
# standard input closed, a package that asks a question fails or hangs instead of going on.
chroot "$root" sh -c 'apt-get update -qq' >"$work/update.log" 2>&1 ||
  { tail -20 "$work/update.log"; exit 1; }
chroot "$root" sh -c 'cd /tmp && DEBIAN_FRONTEND=readline timeout 900 apt-get install -y ./vantile_*.deb' \
  </dev/null >"$work/install.log" 2>&1 || { tail -20 "$work/install.log"; exit 1; }
# The questions a console set-up asks.
if grep -n -e 'Keyboard layout' -e 'Character set to support' "$work/install.log"; then
  echo "FAIL: the install asked questions"
  exit 1
fi
for asking in keyboard-configuration console-setup console-setup-linux; do
  if chroot "$root" dpkg-query -W -f='${db:Status-Status}' "$asking" 2>/dev/null | grep -q installed; then
    echo "FAIL: the install brought $asking, which asks for a keyboard layout"
    exit 1
  fi
done

# vantile-art draws a picture; the editor starts, finds its glyph font and runs until stopped.
chroot "$root" sh -c 'cd /tmp && printf "\003""04,02AB\r\n" > art.txt &&
  vantile-art render art.txt art.png && test -s art.png'
status=0
chroot "$root" sh -c 'cd /tmp && QT_QPA_PLATFORM=offscreen timeout 5 vantile' \
  >"$work/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/run.log"; echo "FAIL: the editor ended with $status"; exit 1; }
if grep -q "scaled font" "$work/run.log"; then
  cat "$work/run.log"
  echo "FAIL: the glyph font is missing"
  exit 1
fi
echo "the package installs and runs on a clean Debian 12"
