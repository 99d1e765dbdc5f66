#!/usr/bin/env bash
# Checks the Debian package and the set-up in a fresh, minimal Debian 12 (a
# debootstrap folder under build/, entered with chroot). Needs root.
#  1. The package is installed there with apt and no recommended packages, so
#     its own dependencies must bring everything it needs; the installed
#     program starts (offscreen) with the platform plugin of a desktop session
#     (xcb) and Qt's Japanese translation at hand; purging it and what it
#     brought leaves the system's packages as they were.
#  2. scripts/run.sh, in a copy of this tree there, installs only its own
#     packages (scripts/deps.sh run), builds the program and starts it.
#  3. With --test, scripts/test.sh runs there too.
#   scripts/check-deb-clean.sh [--test]
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "check-deb-clean.sh needs root (debootstrap, chroot)" >&2; exit 1; }
with_tests=0
[ "${1:-}" = "--test" ] && with_tests=1
scripts/deps.sh run deb clean

cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" >/dev/null
(cd build/release && rm -f sorabel_*.deb && cpack -G DEB >/dev/null)
deb=$(ls build/release/sorabel_*.deb)

root=build/clean-debian12
rm -rf "$root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.log" 2>&1 ||
  { tail -n 20 "$root.log"; exit 1; }
# The folder goes only once nothing is mounted in it any more.
cleanup() {
  if mountpoint -q "$root/proc"; then umount "$root/proc" || true; fi
  mountpoint -q "$root/proc" || rm -rf "$root"
}
trap cleanup EXIT
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "$deb" "$root/root/"
# This tree as it stands, for the set-up check.
mkdir -p "$root/root/sorabel"
git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - |
  tar -C "$root/root/sorabel" -xf -

chroot "$root" /bin/bash -euo pipefail -c '
  export DEBIAN_FRONTEND=noninteractive
  cd /root
  apt-get update -q >/dev/null
  packages() { dpkg-query -W -f="\${Package} \${Status}\n" | grep " installed$" | sort; }
  packages >/root/base.list
  apt-get install -y -q --no-install-recommends /root/sorabel_*.deb >/root/install.log 2>&1 ||
    { tail -n 30 /root/install.log; exit 1; }
  echo "package installed with $(grep -c "^Setting up" /root/install.log) packages"
  # What the package brings besides its own files: the display plugin and
  # the translation of Qt'"'"'s dialogs.
  ls /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so >/dev/null
  ls /usr/share/qt6/translations/qtbase_ja.qm >/dev/null
  /root/sorabel/scripts/check-installed.sh
  apt-get purge -y -q sorabel >/dev/null
  apt-get autoremove --purge -y -q >/dev/null
  packages >/root/after.list
  if ! diff -u /root/base.list /root/after.list; then
    echo "purging the package left the packages above" >&2
    exit 1
  fi
  test ! -e /usr/games/sorabel
  echo "package and what it brought purged"
'

# The set-up: scripts/run.sh installs the "run" group alone, builds and starts.
chroot "$root" /bin/bash -euo pipefail -c '
  cd /root/sorabel
  expected=$(scripts/deps.sh --list run | tr "\n" " ")
  QT_QPA_PLATFORM=offscreen SORABEL_QUIT_WHEN_SHOWN=1 timeout 1200 scripts/run.sh \
    >/root/run.log 2>&1 || { tail -n 40 /root/run.log; exit 1; }
  installing=$(sed -n "s/^Installing: //p" /root/run.log | tr " " "\n" | sort | tr "\n" " ")
  [ "$installing" = "$expected" ] ||
    { echo "run.sh installed \"$installing\", not \"$expected\"" >&2; exit 1; }
  echo "run.sh: $(grep -E "^Need to get" /root/run.log) built and started"
'
if [ "$with_tests" -eq 1 ]; then
  chroot "$root" /bin/bash -euo pipefail -c '
    cd /root/sorabel
    timeout 2400 scripts/test.sh >/root/test.log 2>&1 || { tail -n 60 /root/test.log; exit 1; }
    grep -E "^Need to get|tests passed" /root/test.log
  '
fi
echo "clean Debian 12: package installed with its dependencies alone, started and purged;" \
  "run.sh built and started the program with its own packages: ok"
