#!/usr/bin/env bash
# Start-up of the Windows program under wine, beside a minimal Qt program
# built with the same Qt (bench/floor_window.cpp: a bare window of 81 line
# edits, in the Fusion style like the program). Both run from the unpacked
# zip (the same DLLs, the same folder), on an Xvfb display of their own,
# with SORABEL_QUIT_WHEN_SHOWN set so that each ends at its first complete
# frame; the figure is the wall time from starting wine until the program
# says its window is complete, wineserver kept running. The two alternate, in rounds; medians, and
# the median of the ratios within each round.
#   scripts/bench-windows-startup.sh [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${1:-15}
scripts/build-windows.sh >/dev/null
qt=$(scripts/build-qt-windows.sh | tail -n 1)
qqwing=$(scripts/build-qqwing-windows.sh | tail -n 1)
out=build/windows
bench=$out/bench
cmake -G Ninja -S . -B "$bench" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/packaging/windows/mingw-w64-x86_64.cmake" \
  -DSORABEL_QQWING_WIN="$qqwing" -DSORABEL_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$bench" --target floor_window >/dev/null

work=$(mktemp -d)
export WINE=/usr/lib/wine/wine64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="$root/$out/wineprefix-bench"
cleanup() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
display=""
for n in $(seq 90 159); do
  [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] || continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 2
  if kill -0 "$xvfb" 2>/dev/null; then
    display=":$n"
    break
  fi
  xvfb=""
done
[ -n "$display" ] || { echo "bench-windows-startup: no free display" >&2; exit 1; }
export DISPLAY=$display
unzip -q "$(ls "$out"/sorabel-*-win64.zip)" -d "$work"
folder=$(echo "$work"/sorabel-*-win64)
cp "$bench/bench/floor_window.exe" "$folder/"
# The wine server stays up between the runs, as it does on a desktop.
/usr/lib/wine/wineserver -p
"$WINE" wineboot -i >/dev/null 2>&1 || true
# Milliseconds from starting wine until the program says its window is
# complete ("all-built", see src/app/startupprobe.h); its exit is waited for
# but not counted (under wine 8 a Qt 6.8 program takes about 2 s more to end
# after its window has gone).
millis() {
  local start line built=""
  start=$(date +%s%N)
  while IFS= read -r line; do
    [[ "$line" == all-built* ]] && built=$(date +%s%N)
  done < <(SORABEL_QUIT_WHEN_SHOWN=1 timeout 120 "$WINE" "$folder/$1" 2>/dev/null)
  [ -n "$built" ] || { echo "bench-windows-startup: $1 never showed its window" >&2; exit 1; }
  echo $(((built - start) / 1000000))
}
millis sorabel.exe >/dev/null # the first start fills wine's caches
millis floor_window.exe >/dev/null
: >"$work/figures"
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 0 ]; then
    program=$(millis sorabel.exe)
    floor=$(millis floor_window.exe)
  else
    floor=$(millis floor_window.exe)
    program=$(millis sorabel.exe)
  fi
  echo "$program $floor" >>"$work/figures"
done
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
program=$(cut -d' ' -f1 "$work/figures" | median)
floor=$(cut -d' ' -f2 "$work/figures" | median)
ratio=$(awk '{printf "%.4f\n", $1 / $2}' "$work/figures" | median)
echo "start-up under wine, Qt $(basename "$qt"), $rounds rounds: sorabel.exe $program ms," \
  "floor_window.exe $floor ms, ratio $ratio (median of the rounds' ratios)"
