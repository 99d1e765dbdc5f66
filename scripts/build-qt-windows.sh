#!/usr/bin/env bash
# Makes Qt's qtbase for 64-bit Windows (x86_64-w64-mingw32, the posix thread
# model) once, from Debian's own source package qt6-base, and installs it into
# a cache folder outside the work tree, one folder per Qt version:
#   ${SORABEL_QT_WIN_CACHE:-~/.cache/sorabel-qt-win}/<version>
# The Qt version is the host's (its moc, rcc and uic build the Windows
# libraries and later the program, so the two must agree). A finished folder
# (marked by its file .complete) is reused; anything else there is rebuilt.
# Prints the folder on its last line of output.
#   scripts/build-qt-windows.sh [--jobs N]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

jobs=6
if [ "${1:-}" = "--jobs" ]; then
  jobs=$2
  shift 2
fi

scripts/deps.sh qt-windows

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version%%+*}
upstream=${upstream%%-*}
cache=${SORABEL_QT_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sorabel-qt-win}
prefix="$cache/$upstream"
if [ -f "$prefix/.complete" ]; then
  echo "build-qt-windows: Qt $upstream for Windows is already in $prefix"
  echo "$prefix"
  exit 0
fi

work="$cache/build-$upstream"
rm -rf "$prefix" "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial"
start=$(date +%s)

# The source package through a deb-src entry of our own: a private apt
# configuration, so the system's sources and package lists stay as they are.
cat >"$work/apt/sources.list" <<EOF
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
apt_private=(apt-get -q
  -o Dir::Etc::SourceList="$work/apt/sources.list"
  -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists="$work/apt/lists"
  -o Dir::Cache::Archives="$work/apt/archives"
  -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache=""
  -o Debug::NoLocking=1)
"${apt_private[@]}" update
(cd "$work" && "${apt_private[@]}" source --only-source "qt6-base=$version" ||
  "${apt_private[@]}" source --only-source qt6-base)
src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-$upstream*" | head -n 1)
[ -n "$src" ] || { echo "build-qt-windows: the source of qt6-base $upstream was not unpacked" >&2; exit 1; }

# The bundled third-party libraries (zlib, pcre2, harfbuzz, freetype, libpng,
# libjpeg) instead of system ones, which mingw does not have. Debian's
# tarball lacks wintab.h, hence no tablet events. OpenGL stays on: the
# Windows platform plugin does not build without it, and as dynamic OpenGL
# it needs no GL to build.
cmake -G Ninja -S "$src" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DBUILD_WITH_PCH=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  >"$work/configure.log" 2>&1 || {
  tail -n 40 "$work/configure.log" >&2
  exit 1
}
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log" >&2
  exit 1
}
cmake --install "$work/build" >"$work/install.log" 2>&1 || {
  tail -n 40 "$work/install.log" >&2
  exit 1
}
# What the Windows packages carry of Qt's licences: the LGPL (and the GPL it
# builds on), Debian's copyright file of the source package, which also names
# the licences of the libraries bundled into Qt's DLLs, and where the source
# was taken from.
licences="$prefix/share/sorabel/qt-licences"
mkdir -p "$licences"
cp "$src/LICENSES/LGPL-3.0-only.txt" "$src/LICENSES/GPL-3.0-only.txt" "$licences/"
cp "$src/debian/copyright" "$licences/qt6-base-copyright.txt"
{
  echo "Qt $upstream (qtbase), built from Debian's source package qt6-base $version:"
  # (Asked where nothing is downloaded yet: apt lists only what is missing.)
  (cd "$work/apt" && "${apt_private[@]}" source --print-uris --only-source "qt6-base=$version" |
    sed -n "s/^'\([^']*\)' [^ ]* [0-9]* \(.*\)/\1 \2/p")
  echo "Configured for x86_64-w64-mingw32 with the settings of scripts/build-qt-windows.sh"
  echo "in the source of this program."
} >"$licences/qt-source.txt"
touch "$prefix/.complete"
rm -rf "$work"
end=$(date +%s)
echo "build-qt-windows: Qt $upstream for Windows built in $(((end - start) / 60)) min" \
  "$(((end - start) % 60)) s, $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
