#!/usr/bin/env bash
# Builds the program for 64-bit Windows on Debian and makes what a Windows
# user downloads, in build/windows/:
#   sorabel-<version>-win64-setup.exe   the installer (NSIS)
#   sorabel-<version>-win64.zip         the portable folder
# Qt for Windows comes from scripts/build-qt-windows.sh, the puzzle generator
# qqwing.exe from scripts/build-qqwing-windows.sh (each built once, cached
# outside the tree). The test programs are cross-built in the same tree
# (build/windows/tree), for scripts/check-windows.sh to run under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/deps.sh qt-windows windows
qt=$(scripts/build-qt-windows.sh | tail -n 1)
qqwing=$(scripts/build-qqwing-windows.sh | tail -n 1)

out=build/windows
tree=$out/tree
cmake -G Ninja -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64-x86_64.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/packaging/windows/wine-test.sh" \
  -DSORABEL_QQWING_WIN="$qqwing" \
  -DSORABEL_BENCH=OFF >/dev/null
cmake --build "$tree" -j "${JOBS:-8}"
rm -f "$out"/sorabel-*-win64*.exe "$out"/sorabel-*-win64*.zip
(cd "$tree" && cpack -G "NSIS;ZIP" -B "$root/$out/cpack" >/dev/null)
mv "$out"/cpack/sorabel-*-win64-setup.exe "$out"/cpack/sorabel-*-win64.zip "$out/"
ls -l "$out"/sorabel-*-win64*
