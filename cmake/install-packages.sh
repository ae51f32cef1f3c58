#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of the lists given that are not installed yet.
set -eu
[ $# -gt 0 ] || { echo "usage: install-packages.sh PACKAGE-LIST..." >&2; exit 2; }

missing=""
for pkg in $(sed -e 's/#.*//' "$@"); do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = installed ] || missing="$missing $pkg"
done
[ -z "$missing" ] && exit 0

echo "Installing missing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
  run=""
elif command -v sudo >/dev/null 2>&1; then
  run="sudo"
else
  echo "error: these packages are missing:$missing" >&2
  echo "Install them as root (apt-get install$missing), or install sudo, then run make again." >&2
  exit 1
fi
$run env DEBIAN_FRONTEND=noninteractive apt-get update
# shellcheck disable=SC2086
$run env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
