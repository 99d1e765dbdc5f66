#!/usr/bin/env bash
# The README's commands in a fresh, minimal Debian 13 "trixie" (debootstrap's
# minbase, entered with chroot). Needs root.
#  1. The fresh system: made once with debootstrap and kept as a tarball in
#     ${SORABEL_DEBIAN13_CACHE:-${XDG_CACHE_HOME:-~/.cache}/sorabel-debian13}
#     (made anew when older than a week), unpacked into build/debian13 on
#     every run; apt's downloads are kept there too, so a later run fetches
#     only what changed in the archive.
#  2. In a copy of this tree there: scripts/check-format.sh with Debian 13's
#     clang-format; the README's run command (scripts/run.sh: its packages,
#     the build, the program started) and `cmake --install` to a prefix
#     right after it; the README's test command (scripts/test.sh: its
#     packages, the build without a warning, every test), with Debian 13's
#     compiler and Qt.
#  3. scripts/check-deb.sh there: the package built, checked by lintian,
#     installed, started and removed; then that package in a second fresh
#     Debian 13, installed without recommended packages, started and purged.
#   scripts/check-debian13.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "check-debian13.sh needs root (debootstrap, chroot)" >&2; exit 1; }
scripts/deps.sh clean
source scripts/fresh-debian.sh
started=$SECONDS
mirror=http://deb.debian.org/debian
cache=${SORABEL_DEBIAN13_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sorabel-debian13}
base=$cache/trixie-minbase.tar
mkdir -p "$cache"

if [ -z "$(find "$base" -mtime -7 2>/dev/null)" ]; then
  made=$cache/base.new
  rm -rf "$made"
  echo "making a fresh Debian 13 with debootstrap (once, into $cache)"
  debootstrap --variant=minbase trixie "$made" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { tail -n 20 "$cache/debootstrap.log"; rm -rf "$made"; exit 1; }
  tar -C "$made" -cf "$base.new" .
  mv "$base.new" "$base"
  rm -rf "$made"
fi
# fresh_system FOLDER: the kept minimal Debian 13, unpacked anew.
fresh_system() {
  fresh_folder "$1"
  tar -C "$1" -xf "$base"
  fresh_enter "$1" "$cache/archives"
}

# The tree lies in /srv, where the tests that run the program as the user
# nobody reach it (root's home is closed to others).
root=build/debian13
fresh_system "$root"
fresh_copy_tree "$root" /srv/sorabel
echo "fresh Debian 13 ready ($((SECONDS - started)) s)"

# Debian 13's clang-format (19) must agree with Debian 12's (14).
chroot "$root" /bin/bash -euo pipefail -c '
  cd /srv/sorabel
  scripts/check-format.sh >/root/format.log 2>&1 || { tail -n 30 /root/format.log; exit 1; }
  tail -n 1 /root/format.log
'
# The README's run command, and an install to a prefix right after it.
chroot "$root" /bin/bash -euo pipefail -c '
  cd /srv/sorabel
  QT_QPA_PLATFORM=offscreen SORABEL_QUIT_WHEN_SHOWN=1 timeout 1800 scripts/run.sh \
    >/root/run.log 2>&1 || { tail -n 40 /root/run.log; exit 1; }
  echo "run.sh: $(grep -E "^Need to get" /root/run.log) built and started"
  cmake --install build/release --prefix /tmp/prefix >/root/install.log 2>&1 ||
    { tail -n 20 /root/install.log; exit 1; }
  test -x /tmp/prefix/games/sorabel
  # The Debian package'"'"'s own files are for the package alone.
  test ! -e /tmp/prefix/share/doc/sorabel/changelog.Debian.gz
  test ! -e /tmp/prefix/share/lintian
  echo "cmake --install right after run.sh: ok"
'
echo "scripts/run.sh started the program ($((SECONDS - started)) s)"
chroot "$root" /bin/bash -euo pipefail -c '
  cd /srv/sorabel
  timeout 3600 scripts/test.sh >/root/test.log 2>&1 || { tail -n 60 /root/test.log; exit 1; }
  if grep -E "warning:" /root/test.log; then echo "the build warned" >&2; exit 1; fi
  grep -E "^Need to get|tests passed" /root/test.log
'
echo "scripts/test.sh passed ($((SECONDS - started)) s)"

chroot "$root" /bin/bash -euo pipefail -c '
  cd /srv/sorabel
  timeout 1800 scripts/check-deb.sh >/root/check-deb.log 2>&1 || { tail -n 40 /root/check-deb.log; exit 1; }
  grep -E "^(built|Depends|lintian|package)" /root/check-deb.log
'
debs=("$root"/srv/sorabel/build/release/sorabel_*.deb)
deb=${debs[0]}

fresh=build/debian13-fresh
fresh_system "$fresh"
fresh_copy_tree "$fresh" /root/sorabel
fresh_deb_round_trip "$fresh" "$deb" /root/sorabel
echo "clean Debian 13: scripts/test.sh passed; the package built, lintian-clean, installed" \
  "with its dependencies alone, started and purged: ok ($((SECONDS - started)) s)"
