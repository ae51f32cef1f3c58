#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt base for 64-bit Windows (mingw-w64, static, release) from Debian's own qt6-base
# source, once: the result is kept in a cache folder named after this recipe, and a second run
# only prints that folder. Prints the folder to use as CMAKE_PREFIX_PATH on its last line.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
version=6.4.2
key=$(cat "$0" "$here/mingw-for-qt.cmake" "$here/../mingw-w64.cmake" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vantile
prefix=$cache/qt-$version-mingw-$key
jobs=${JOBS:-$(nproc)}

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# apt-get source needs a deb-src entry for the system's suite: one of our own, in its own file.
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then run=""; elif command -v sudo >/dev/null 2>&1; then run="sudo"; else
    echo "error: Qt's source needs a deb-src entry; run make windows as root or install sudo" >&2
    exit 1
  fi
  . /etc/os-release
  $run sh -c "cat > /etc/apt/sources.list.d/vantile-deb-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  $run env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi

work=$cache/qt-$version-mingw-$key.build
rm -rf "$work"
mkdir -p "$work"
cd "$work"
apt-get source -qq qt6-base >/dev/null
source_dir=$(find "$work" -maxdepth 1 -type d -name "qt6-base-$version*" | head -n 1)
if [ -z "$source_dir" ]; then
  echo "error: the suite's qt6-base source is not Qt $version" >&2
  exit 1
fi

# The host's moc, rcc and uic of the same version serve the build. Qt's own zlib, PNG and the
# rest go into the program, so that it needs no DLL beside it.
cmake -G Ninja -S "$source_dir" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw-for-qt.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF \
  -DQT_BUILD_TESTS=OFF \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_sql=OFF \
  -DFEATURE_network=OFF \
  -DFEATURE_dbus=OFF \
  -DFEATURE_printsupport=OFF \
  -DFEATURE_concurrent=OFF \
  -DFEATURE_xml=OFF \
  -DFEATURE_system_zlib=OFF \
  -DFEATURE_system_png=OFF \
  -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_harfbuzz=OFF \
  >"$work/configure.log" 2>&1 || { tail -40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -40 "$work/install.log" >&2; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
