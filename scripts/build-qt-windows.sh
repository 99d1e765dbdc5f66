#!/usr/bin/env bash
# Makes Qt's qtbase for 64-bit Windows (x86_64-w64-mingw32, the posix thread
# model) once, from Debian's own source package qt6-base of Debian 13, and
# installs it into a cache folder outside the work tree, one folder per Qt
# version:
#   ${SORABEL_QT_WIN_CACHE:-~/.cache/sorabel-qt-win}/<version>
# Cross-building Qt needs Qt's own tools (moc, rcc, uic, syncqt...) of exactly
# the same version on the build machine, so a small qtbase for this machine is
# built first from the same source, into
#   ${SORABEL_QT_HOST_CACHE:-~/.cache/sorabel-qt-host}/<version>
# It also builds the program for Windows later. A finished folder (marked by
# its file .complete) is reused; anything else there is rebuilt.
# Prints the Windows folder on its last line of output.
#   scripts/build-qt-windows.sh [--jobs N]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

jobs=6
if [ "${1:-}" = "--jobs" ]; then
  jobs=$2
  shift 2
fi

# Qt 6.8 is a long-term release; Debian 13 (trixie) ships its source.
suite=trixie
upstream=6.8.2
cache=${SORABEL_QT_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sorabel-qt-win}
host_cache=${SORABEL_QT_HOST_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sorabel-qt-host}
prefix="$cache/$upstream"
host="$host_cache/$upstream"
if [ -f "$prefix/.complete" ] && [ -f "$host/.complete" ]; then
  echo "build-qt-windows: Qt $upstream for Windows is already in $prefix"
  echo "$prefix"
  exit 0
fi

scripts/deps.sh qt-windows
work="$cache/build-$upstream"
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial"
start=$(date +%s)

# The source package through a deb-src entry of our own: a private apt
# configuration, so the system's sources and package lists stay as they are.
cat >"$work/apt/sources.list" <<EOF
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian $suite-updates main
deb-src http://deb.debian.org/debian-security $suite-security main
EOF
apt_private=(apt-get -q
  -o Dir::Etc::SourceList="$work/apt/sources.list"
  -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists="$work/apt/lists"
  -o Dir::Cache::Archives="$work/apt/archives"
  -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache=""
  -o Debug::NoLocking=1)
"${apt_private[@]}" update
(cd "$work" && "${apt_private[@]}" source --only-source qt6-base)
src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-$upstream*" | head -n 1)
[ -n "$src" ] || { echo "build-qt-windows: $suite's qt6-base is not Qt $upstream" >&2; exit 1; }
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)

# Runs cmake with its output in $work/$1.log, and on failure shows its end.
logged() {
  local log="$work/$1.log"
  shift
  "$@" >"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    echo "build-qt-windows: failed, see $log" >&2
    exit 1
  }
}

# What both builds leave out: no tests, examples or software bill of
# materials, no SQL, network or D-Bus (the program uses none of them).
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_GENERATE_SBOM=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF)

# 1. The tools for this machine: Core, Gui and Widgets (uic belongs to
# Widgets' tools) without any platform, OpenGL or system library, so that it
# needs nothing but the compiler.
if [ ! -f "$host/.complete" ]; then
  rm -rf "$host"
  logged host-configure cmake -S "$src" -B "$work/host" "${common[@]}" \
    -DCMAKE_INSTALL_PREFIX="$host" \
    -DFEATURE_xcb=OFF -DFEATURE_opengl=OFF -DFEATURE_egl=OFF \
    -DFEATURE_eglfs=OFF -DFEATURE_linuxfb=OFF -DFEATURE_vnc=OFF \
    -DFEATURE_glib=OFF -DFEATURE_icu=OFF -DFEATURE_fontconfig=OFF \
    -DFEATURE_libinput=OFF -DFEATURE_evdev=OFF -DFEATURE_tslib=OFF \
    -DFEATURE_mtdev=OFF -DFEATURE_xkbcommon=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_openssl=OFF -DFEATURE_libudev=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_backtrace=OFF -DFEATURE_journald=OFF -DFEATURE_slog2=OFF \
    -DFEATURE_gtk3=OFF -DFEATURE_xlib=OFF
  logged host-build cmake --build "$work/host" -j "$jobs"
  logged host-install cmake --install "$work/host"
  touch "$host/.complete"
  echo "build-qt-windows: Qt $upstream's tools for this machine in $host" \
    "after $((($(date +%s) - start) / 60)) min"
fi

# 2. Qt for Windows with those tools. Its UI Automation layer (what screen
# readers read, and where announcements go) is written against the UI
# Automation headers of MinGW-w64 11 and later; Debian 12's MinGW-w64 10 has
# only a small part of them. Those four headers come from the source package
# mingw-w64 of the same Debian release as Qt, ahead of the compiler's own
# (declarations only: Qt finds the few functions it calls at run time).
uia="$work/uiautomation-headers"
mkdir -p "$uia" "$work/mingw-w64"
(cd "$work/mingw-w64" && "${apt_private[@]}" source --download-only --only-source mingw-w64 >/dev/null)
mingw_tar=$(find "$work/mingw-w64" -maxdepth 1 -name 'mingw-w64_*.orig.tar.*' ! -name '*.asc' | head -n 1)
[ -n "$mingw_tar" ] || { echo "build-qt-windows: $suite's mingw-w64 source was not downloaded" >&2; exit 1; }
tar -xf "$mingw_tar" -C "$uia" --strip-components=3 --wildcards \
  '*/mingw-w64-headers/include/uiautomation.h' '*/mingw-w64-headers/include/uiautomationcore.h' \
  '*/mingw-w64-headers/include/uiautomationclient.h' '*/mingw-w64-headers/include/uiautomationcoreapi.h'
[ -f "$uia/uiautomationcore.h" ] || { echo "build-qt-windows: no UI Automation headers in $mingw_tar" >&2; exit 1; }
mingw_source=$(cd "$work/mingw-w64" && ls mingw-w64_*.dsc)
# The bundled third-party libraries
# (zlib, pcre2, harfbuzz, freetype, libpng, libjpeg) instead of system ones,
# which mingw does not have. Debian's tarball lacks wintab.h, hence no tablet
# events. OpenGL stays on: the Windows platform plugin does not build without
# it, and as dynamic OpenGL it needs no GL to build. Debian 12's MinGW
# compiler (GCC 12) fails with an internal error on -fstack-clash-protection
# in functions with Windows' exception tables (its SEH unwind emitter), and
# its -fstack-protector-strong needs a libssp that MinGW-w64 10 does not link
# by itself: both protections, new in Qt 6.8's defaults, stay off.
rm -rf "$prefix"
logged configure cmake -S "$src" -B "$work/build" "${common[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64-x86_64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH="$host" \
  -DQT_HOST_PATH_CMAKE_DIR="$host/lib/cmake" \
  -DCMAKE_CXX_FLAGS="-I$uia" \
  -DBUILD_WITH_PCH=OFF \
  -DFEATURE_stack_clash_protection=OFF -DFEATURE_stack_protector=OFF
logged build cmake --build "$work/build" -j "$jobs"
logged install cmake --install "$work/build"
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
  echo "with the UI Automation headers of Debian's source package ${mingw_source%.dsc}"
  echo "(uiautomation.h, uiautomationcore.h, uiautomationclient.h, uiautomationcoreapi.h)."
  echo "Configured for x86_64-w64-mingw32 with the settings of scripts/build-qt-windows.sh"
  echo "in the source of this program."
} >"$licences/qt-source.txt"
touch "$prefix/.complete"
rm -rf "$work"
end=$(date +%s)
echo "build-qt-windows: Qt $upstream for Windows built in $(((end - start) / 60)) min" \
  "$(((end - start) % 60)) s, $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
