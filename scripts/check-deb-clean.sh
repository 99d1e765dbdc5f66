#!/usr/bin/env bash
# Installs the Debian package into a fresh, minimal Debian 12 (a debootstrap
# folder under build/, entered with chroot) with apt and no recommended
# packages, so its own dependencies must bring everything it needs; then
# starts the installed program there (offscreen) and checks that the platform
# plugin of a desktop session (xcb) came with it. Needs root.
#   scripts/check-deb-clean.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "check-deb-clean.sh needs root (debootstrap, chroot)" >&2; exit 1; }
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

chroot "$root" /bin/bash -euo pipefail -c '
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends /root/sorabel_*.deb >/root/install.log 2>&1 ||
    { tail -n 30 /root/install.log; exit 1; }
  echo "installed with $(grep -c "^Setting up" /root/install.log) packages"
  test -x /usr/bin/sorabel
  test -f /usr/share/applications/org.sorabel.sorabel.desktop
  ls /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so >/dev/null
  cd /root
  QT_QPA_PLATFORM=offscreen SORABEL_QUIT_WHEN_SHOWN=1 timeout 60 sorabel >/dev/null 2>&1
'
echo "clean Debian 12: package installed with its dependencies alone, program started: ok"
