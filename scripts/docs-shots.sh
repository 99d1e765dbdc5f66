#!/usr/bin/env bash
# Plays the program under Xvfb as a user would and writes the README's
# pictures: the main window at start-up, mid-judgement and with candidate
# marks, and the collection window with a file chosen; and a page that
# "sorabel --print-pdf" prints, four problems to it, made into a PNG from the
# PDF.
#   scripts/docs-shots.sh [folder]      (default docs/)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs}"
mkdir -p "$out"
scripts/deps.sh run shots
cmake --preset release >/dev/null
cmake --build --preset release --target sorabel -j"$(nproc)" >/dev/null

work=/tmp/sorabel-docs
rm -rf "$work" && mkdir -p "$work"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${app:-}" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY="$display"
sleep 1
(cd "$work" && exec "$OLDPWD/build/release/src/app/sorabel") &
app=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^ソラベル$' | head -n 1)
sleep 1
xdotool windowmove "$main" 0 0
sleep 0.3
import -window "$main" "$out/screenshot.png"

# There is no window manager: every window opens at the top left corner.
# The menu bar is 17 pixels high; a twip is 1/15 pixel.
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }

# Options: tick "数字判定", then "設定終了".
click 30 8
options=$(timeout 10 xdotool search --sync --onlyvisible --name 'ソラベルオプション' | head -n 1)
click 30 20
click 235 20

# Type a puzzle into the grid with the arrow keys, row by row.
puzzle="53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"
click 72 129
xdotool key ctrl+a
for ((i = 0; i < 81; i++)); do
    c=${puzzle:i:1}
    [ "$c" != "." ] && xdotool key "$c"
    if (( i == 80 )); then
        break
    elif (( i % 9 == 8 )); then
        xdotool key Down Right
    else
        xdotool key Right
    fi
done
# Judge 5 with its key.
xdotool key F5
sleep 0.5
import -window "$main" "$out/judgement.png"

# Candidate marks filled in by "候補" → "候補を記入", on the judgement's colours.
click 330 8
click 370 28
import -window "$main" "$out/candidates.png"

# The collection window, with a new file chosen and one problem written.
click 26 72
mondai=$(timeout 10 xdotool search --sync --onlyvisible --name 'ソラベル問題集' | head -n 1)
click 72 23
sleep 1
xdotool type --delay 20 "$work/mondai.dat"
xdotool key Return
sleep 1
click 213 128
import -window "$mondai" "$out/collection.png"

# Four problems of a collection drawn four to a page, the PDF's first page as
# a PNG: the puzzle typed above with its digits relabelled, one after another.
for shift in 0 1 2 3; do
    to=$(printf '123456789123456789' | cut -c$((shift + 1))-$((shift + 9)))
    echo "$(tr 123456789 "$to" <<<"$puzzle")	$((shift + 1))	$((shift + 2))	朝の問題 $((shift + 1))"
done >"$work/four.txt"
build/release/src/app/sorabel --import "$work/four.txt" "$work/four.dat" 2>/dev/null
build/release/src/app/sorabel --print-pdf "$work/four.dat" 1-4 "$work/four.pdf" 2>/dev/null
pdftoppm -r 60 -png -singlefile "$work/four.pdf" "$out/printed"
echo "wrote $out/screenshot.png $out/judgement.png $out/candidates.png $out/collection.png $out/printed.png"
