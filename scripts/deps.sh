#!/usr/bin/env bash
# Installs the Debian packages the program, its tests, its screenshot and its
# Debian package need, skipping the install when every one of them is there.
set -euo pipefail

packages=(g++ make cmake qt6-base-dev fonts-vlgothic poppler-utils xvfb xdotool imagemagick
          g++-mingw-w64-x86-64-win32 wine64 dpkg-dev file desktop-file-utils appstream
          clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}"
