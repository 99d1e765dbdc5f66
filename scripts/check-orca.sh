#!/usr/bin/env bash
# Plays the program with the Orca screen reader alone, as a blind user would,
# and checks the words Orca says after each key: a cell's digit or that it is
# empty, a candidate mark added, a typed digit heard again, a judgement's
# result, what an undo brought back, the chosen collection file and the
# problem read from it, the focus after the file dialog, the colour pickers,
# the digit selector, the commands' descriptions and the About window.
#
# Each run is private: its own Xvfb display, session bus, accessibility bus,
# openbox, speech-dispatcher (speaking into ALSA's null device) and Orca, all
# started and stopped by ../shared/tools/orca-speech.py beside this tree,
# which reads Orca's words from its debug log. Orca speaks its own role words
# in English (the run uses the C.UTF-8 locale); the program's texts are
# Japanese. Orca refuses to start while another process named orca runs for
# the same user.
#   scripts/check-orca.sh     (builds the program first when it is not built)
# ORCA_SPEECH=PATH names the tool where it lies elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
tool="${ORCA_SPEECH:-$(cd .. && pwd)/shared/tools/orca-speech.py}"
if [ ! -f "$tool" ]; then
  echo "check-orca.sh: $tool is missing (the shared tools are expected beside this tree; ORCA_SPEECH=PATH names it elsewhere)" >&2
  exit 1
fi
scripts/deps.sh run orca
[ -x build/dev/src/app/sorabel ] || { cmake --preset dev >/dev/null && cmake --build --preset dev --target sorabel -j8 >/dev/null; }
program="$PWD/build/dev/src/app/sorabel"

work=$(mktemp -d /tmp/sorabel-orca.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A display number no server uses.
display=""
for n in $(seq 160 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || { echo "check-orca.sh: no free display" >&2; exit 1; }

failures=0
# speak NAME [--cwd DIR]: runs the program under Orca with the steps on
# standard input (LABEL, a tab, the keys), keeping what Orca said in $work/NAME.
speak() {
  local name=$1
  shift
  timeout 600 python3 "$tool" --display "$display" --wait 2 "$@" -- "$program" \
    >"$work/$name" 2>"$work/$name.err" || {
    echo "FAIL $name: the run did not finish"
    cat "$work/$name.err"
    failures=$((failures + 1))
  }
}
# The utterances of one step.
said() { awk -v step="### $2" '$0 == step { on = 1; next } /^### / { on = 0 } on' "$work/$1"; }
# expect RUN STEP WORDS...: each of the words is said at that step.
expect() {
  local run=$1 step=$2
  shift 2
  local text
  text=$(said "$run" "$step")
  for word in "$@"; do
    if ! grep -qF -- "$word" <<<"$text"; then
      echo "FAIL $run / $step: \"$word\" not heard; Orca said:"
      sed 's/^/    /' <<<"$text"
      failures=$((failures + 1))
      return
    fi
  done
  echo "ok   $run / $step: $*"
}
# refuse RUN STEP WORDS...: none of the words is said at that step.
refuse() {
  local run=$1 step=$2
  shift 2
  local text
  text=$(said "$run" "$step")
  for word in "$@"; do
    if grep -qF -- "$word" <<<"$text"; then
      echo "FAIL $run / $step: \"$word\" heard; Orca said:"
      sed 's/^/    /' <<<"$text"
      failures=$((failures + 1))
      return
    fi
  done
  echo "ok   $run / $step: not $*"
}
tabs() { printf 'Tab %.0s' $(seq 1 "$1"); }

# 1, 2, 5, 6, 8: the main window. From the start, Tab reaches 終了, 問題集, the
# description, the difficulty and then the cells; the digit options follow
# the 81 cells, and Shift+Tab from the first cell comes back through the
# header to the window's controls beyond the visible area.
speak board <<EOF
cell	$(tabs 5)
mark	ctrl+3
type	type:5
right	Right
left	Left
undo	ctrl+z
redo	ctrl+y
judge off	F5
options	alt+o
tick	space
close	Tab space
judge	F5
tab to digits	$(tabs 81)
next	Tab
EOF
expect board cell "空、1行1列"
refuse board cell "unselected"
expect board mark "候補 3 を加えました"
expect board right "空、1行2列"
refuse board right "selected" "read only"
expect board left "5、1行1列"
refuse board left "unselected" "selected"
expect board undo "元に戻しました。空、1行1列。"
expect board redo "やり直しました。5、1行1列。"
expect board "judge off" "判定できません。オプションの「数字判定」がオフです。"
expect board judge "5：入る所60マス。5は1個。完了0個。入力済み1/81。"
expect board "tab to digits" "数字." "5." "selected radio button"
refuse board "tab to digits" "5 / 10"
refuse board "tab to digits" "not selected"
expect board next "1の判定"

# 6, 2: a command's description, and its result. From the first cell the
# Tab key goes through the cells, the digit options (one stop), the nine
# completion boxes, then 色, ﾁｪｯｸ欄 and ｵｰﾙｸﾘｱ.
speak commands <<EOF
cell	$(tabs 5)
digit	type:7
all clear	$(tabs 93)
press	space
EOF
expect commands "all clear" "ｵｰﾙｸﾘｱ" "数字、色、完了ﾁｪｯｸ、問題の説明とメモをすべて消す"
expect commands press "数字、色、完了ﾁｪｯｸ、問題の説明とメモをすべて消しました。"

# 3: the collection file chosen in the dialog with its completion list open,
# the focus back in the collection window, problem 1 read and heard.
mkdir -p "$work/folder"
python3 - "$work/folder/puzzles.dat" <<'EOF'
import sys
line = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"
def record(n, cells, description):
    b = str(n).encode().ljust(5, b" ")
    for c in cells:
        b += b"  " if c == "." else c.encode() + b" "
    return b + b"0" + b"3 " + description.ljust(50, b" ") + b" " * 35
open(sys.argv[1], "wb").write(record(1, line, "練習".encode("cp932")) + record(2, line[::-1], b"Two"))
EOF
speak collection --cwd "$work/folder" <<EOF
open	Tab Tab space
choose	space
name	type:puzzles.d
complete	type:at
accept	Return
focus	Tab
to read	Tab Tab Tab
read	space
main	alt+Tab
EOF
expect collection open "ソラベル問題集" "問題集ファイルの選択"
expect collection accept "問題集ファイルpuzzles.dat。追加問題番号3。"
expect collection focus "ファイル名" "puzzles.dat"
expect collection "to read" "読み込み"
expect collection read "問題1を読み込みました。難易度3、ヒント30個。練習。"

# 4, 7: the colour pickers and the About window.
speak windows <<EOF
options	alt+o
picker	Tab Tab
change	Down
again	Down
away	Tab
back	shift+Tab
close	shift+Tab space
about	alt+v
EOF
expect windows picker "該当数字の色" "赤"
expect windows change "赤"
expect windows again "青"
expect windows back "該当数字の色" "青"
expect windows about "ﾊﾞｰｼﾞｮﾝ" "ナンバープレースの解答をお手伝いします。" "警告: あくまでも、自力を目指そう！！"

if [ "$failures" -gt 0 ]; then
  echo "check-orca.sh: $failures check(s) failed; Orca's words are in $work (kept)"
  trap - EXIT
  exit 1
fi
echo "check-orca.sh: every check passed"
