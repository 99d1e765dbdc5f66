#!/usr/bin/env bash
# Starts the program under Xvfb and writes a PNG of its main window.
#   scripts/screenshot.sh [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshot.png}"
mkdir -p "$(dirname "$out")"
scripts/deps.sh run shots
cmake --preset release >/dev/null
cmake --build --preset release --target sorabel -j"$(nproc)" >/dev/null

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${app:-}" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY="$display" build/release/src/app/sorabel &
app=$!
window=$(DISPLAY="$display" timeout 20 xdotool search --sync --onlyvisible --name 'ソラベル' | head -n 1)
sleep 1
DISPLAY="$display" import -window "$window" "$out"
echo "wrote $out"
