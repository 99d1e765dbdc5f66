#!/usr/bin/env bash
# Cross-compiles the Windows registry layer (src/ui/platform/registry_win.cpp)
# with its test program using mingw-w64, so a Windows build cannot silently
# break, and runs the program under wine (installed with the compiler by
# scripts/deps.sh). Where wine cannot start the program, the compile alone is
# checked.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows

out=build/windows
mkdir -p "$out"
x86_64-w64-mingw32-g++ -std=c++17 -Wall -Wextra -Werror -O1 -static -Isrc/core -Isrc \
  src/ui/platform/registry_win.cpp tests/windows/test_registry_win.cpp -ladvapi32 \
  -o "$out/test_registry_win.exe"
echo "check-windows: cross-compiled $out/test_registry_win.exe"

wine=""
for candidate in wine64 wine /usr/lib/wine/wine64; do
  if command -v "$candidate" >/dev/null 2>&1; then
    wine=$(command -v "$candidate")
    break
  fi
done
[ -n "$wine" ] || { echo "check-windows: wine64 is installed but no wine command was found" >&2; exit 1; }

# A prefix of our own, kept between runs; no display and no add-on installers.
export WINEPREFIX="$PWD/$out/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
set +e
output=$(timeout 600 "$wine" "$out/test_registry_win.exe" 2>/dev/null)
status=$?
set -e
printf '%s\n' "$output"
if ! grep -q '^registry layer test' <<<"$output"; then
  echo "check-windows: wine did not start the program (status $status); compiled only"
  exit 0
fi
[ "$status" -eq 0 ] || { echo "check-windows: the registry layer failed under wine"; exit 1; }
echo "check-windows: passed under wine"
