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

source scripts/fresh-debian.sh
root=build/clean-debian12
fresh_folder "$root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.log" 2>&1 ||
  { tail -n 20 "$root.log"; exit 1; }
fresh_enter "$root"
# This tree as it stands, for the set-up check.
fresh_copy_tree "$root" /root/sorabel
fresh_deb_round_trip "$root" "$deb" /root/sorabel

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
