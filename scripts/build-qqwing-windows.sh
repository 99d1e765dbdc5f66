#!/usr/bin/env bash
# Makes qqwing.exe, the puzzle generator the program runs as a separate
# program for a new puzzle, for 64-bit Windows once, from Debian's own source
# package qqwing (GPL-2+), and keeps it with its licence and where its source
# came from in a cache folder outside the work tree:
#   ${SORABEL_QQWING_WIN_CACHE:-~/.cache/sorabel-qqwing-win}/<version>/
#     qqwing.exe  licences/{COPYING.txt,qqwing-copyright.txt,qqwing-source.txt}
# A finished folder (marked by its file .complete) is reused. Prints the
# folder on its last line of output.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=bookworm
cache=${SORABEL_QQWING_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sorabel-qqwing-win}
existing=$( (find "$cache" -mindepth 2 -maxdepth 2 -name .complete -printf '%h\n' 2>/dev/null || true) | sort | tail -n 1)
if [ -n "$existing" ]; then
  echo "build-qqwing-windows: qqwing for Windows is already in $existing"
  echo "$existing"
  exit 0
fi

scripts/deps.sh qt-windows
work="$cache/build"
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/source"
# The source package through a deb-src entry of our own, as for Qt.
cat >"$work/apt/sources.list" <<EOF
deb-src http://deb.debian.org/debian $suite main
EOF
apt_private=(apt-get -q
  -o Dir::Etc::SourceList="$work/apt/sources.list"
  -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists="$work/apt/lists"
  -o Dir::Cache::Archives="$work/apt/archives"
  -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache=""
  -o Debug::NoLocking=1)
"${apt_private[@]}" update >/dev/null
# Where the files come from and their checksums, asked before they are there.
uris=$(cd "$work/source" && "${apt_private[@]}" source --print-uris --only-source qqwing |
  sed -n "s/^'\([^']*\)' [^ ]* [0-9]* \(.*\)/\1 \2/p")
(cd "$work/source" && "${apt_private[@]}" source --only-source qqwing >/dev/null)
src=$(find "$work/source" -maxdepth 1 -type d -name 'qqwing-*' | head -n 1)
[ -n "$src" ] || { echo "build-qqwing-windows: the source of qqwing was not unpacked" >&2; exit 1; }
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
upstream=${version%-*}
prefix="$cache/$upstream"
rm -rf "$prefix"
mkdir -p "$prefix/licences"

# Two C++ files; what its configure would find on Windows, written out. Linked
# statically, so that it needs no DLL of its own beside it.
cat >"$src/config.h" <<EOF
#define HAVE_GETTIMEOFDAY 1
#define HAVE_SYS_TIME_H 1
#define PACKAGE_STRING "qqwing $upstream"
#define PACKAGE_VERSION "$upstream"
#define VERSION "$upstream"
EOF
x86_64-w64-mingw32-g++-posix -std=gnu++11 -O2 -w -DHAVE_CONFIG_H -I"$src" \
  "$src/main.cpp" "$src/qqwing.cpp" -static -s -o "$prefix/qqwing.exe"

# Its licence and where its source is, with Windows' line ends.
crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }
crlf "$src/COPYING" "$prefix/licences/COPYING.txt"
crlf "$src/debian/copyright" "$prefix/licences/qqwing-copyright.txt"
{
  echo "qqwing.exe is qqwing $upstream, built from Debian's source package qqwing $version:"
  echo "$uris"
  echo "Compiled for x86_64-w64-mingw32 by scripts/build-qqwing-windows.sh in the"
  echo "source of this program. qqwing is free software under the GNU General Public"
  echo "License, version 2 or later (COPYING.txt); the program starts it as a program"
  echo "of its own and is not linked with it. It is linked statically with the MinGW-w64"
  echo "runtime, whose notices are in ../mingw-w64/."
} | sed 's/\r$//; s/$/\r/' >"$prefix/licences/qqwing-source.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "build-qqwing-windows: qqwing $upstream for Windows in $prefix"
echo "$prefix"
