#!/usr/bin/env bash
# Plays the program with the Orca screen reader alone, as a blind user would,
# and checks the words Orca says after each key. One run solves a real puzzle
# (30 givens) to the end by ear with the reading and jumping keys: the file
# given on the command line heard at the start, the problem read with the
# focus on the board, a given that refuses typing, a row read in one key, a
# judgement's places and the colours of the cells in words, a cell reached by
# its row and column, every digit judged until "おめでとう" and its count,
# the tools' keys. The others check a cell's content and place, undo and
# redo, a candidate mark added, the digit selector, the commands'
# descriptions and results, the collection window with its file dialog, the
# colour pickers and the About window.
#
# Each run is private, on a display of its own: scripts/orca-run.py starts
# Xvfb, a session bus with the accessibility bus, openbox, speech-dispatcher
# (speaking into ALSA's null device) and Orca, and reads Orca's words from its
# debug output. Orca speaks its own role
# words in English (the run uses the C.UTF-8 locale); the program's texts are
# Japanese. The checks take Orca 43's wording (Debian 12) and Orca 48's
# (Debian 13), which joins a radio button's group, name and state into one
# utterance ("数字 5 selected radio button.").
#   scripts/check-orca.sh     (builds the program first when it is not built)
set -euo pipefail
cd "$(dirname "$0")/.."
runner="$PWD/scripts/orca-run.py"
scripts/deps.sh run orca
[ -x build/dev/src/app/sorabel ] || { cmake --preset dev >/dev/null && cmake --build --preset dev --target sorabel -j6 >/dev/null; }
program="$PWD/build/dev/src/app/sorabel"

work=$(mktemp -d /tmp/sorabel-orca.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A display number no server uses (one for each run, so that runs of this
# script could go side by side; on a machine of two cores the runs of one
# check go one after the other, as Orca falls behind the keys otherwise).
taken=""
free_display() {
  local n
  for n in $(seq 160 199); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] && [[ " $taken " != *" $n "* ]]; then
      taken="$taken $n"
      echo ":$n"
      return
    fi
  done
  echo "check-orca.sh: no free display" >&2
  exit 1
}

failures=0
# speak NAME [OPTIONS]: runs the program under Orca with the steps in
# $work/NAME.steps (LABEL, a tab, the keys),
# keeping what Orca said in $work/NAME. OPTIONS go to the runner, then "--"
# and the program's own arguments may follow.
runs=()
speak() {
  local name=$1
  shift
  local display
  display=$(free_display)
  local options=() arguments=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  arguments=("$@")
  ( timeout 900 python3 "$runner" --display "$display" "${options[@]}" -- "$program" \
      "${arguments[@]}" <"$work/$name.steps" >"$work/$name" 2>"$work/$name.err" ||
      echo "the run did not finish" >>"$work/$name.err" )
  runs+=("$name")
}
# The utterances of one step.
said() { awk -v step="### $2" '$0 == step { on = 1; next } /^### / { on = 0 } on' "$work/$1"; }
# expect RUN STEP WORDS...: each of the words is said at that step; a word
# may give the wordings of both Orcas as "ORCA43||ORCA48".
heard() {
  local text=$1 word=$2 alternative
  local IFS=$'\n'
  for alternative in $(sed 's/||/\n/g' <<<"$word"); do
    grep -qF -- "$alternative" <<<"$text" && return 0
  done
  return 1
}
expect() {
  local run=$1 step=$2
  shift 2
  local text
  text=$(said "$run" "$step")
  for word in "$@"; do
    if ! heard "$text" "$word"; then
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

# The puzzle of the collection file, its solution, and its second problem.
Puzzle="53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"
Solution="534678912672195348198342567859761423426853791713924856961537284287419635345286179"
mkdir -p "$work/folder"
python3 - "$work/folder/puzzles.dat" "$Puzzle" <<'PY'
import sys
line = sys.argv[2]
def record(n, cells, description):
    b = str(n).encode().ljust(5, b" ")
    for c in cells:
        b += b"  " if c == "." else c.encode() + b" "
    return b + b"0" + b"3 " + description.ljust(50, b" ") + b" " * 35
open(sys.argv[1], "wb").write(record(1, line, "練習".encode("cp932")) + record(2, line[::-1], b"Two"))
PY
mkdir -p "$work/started"
cp "$work/folder/puzzles.dat" "$work/started/puzzles.dat"

# The game: started with the file, problem 1 read, solved by ear. Each row's
# open cells are reached with Alt+G and filled by typing their digit.
solve_rows() {
  local r c i keys
  for r in $(seq 1 9); do
    keys=""
    for c in $(seq 1 9); do
      i=$(((r - 1) * 9 + c - 1))
      if [ "${Puzzle:$i:1}" = "." ]; then
        keys="$keys alt+g $r $c type:${Solution:$i:1}"
      fi
    done
    printf 'row %s\t%s\n' "$r" "$keys"
  done
}
{
  printf 'to read\tTab Tab Tab Tab\n'
  printf 'read\tspace\n'
  printf 'given\ttype:4\n'
  printf 'row\talt+r\n'
  printf 'right\tRight\n'
  printf 'open\tRight\n'
  printf 'options\talt+o\n'
  printf 'tick\tspace\n'
  printf 'close\tTab space\n'
  printf 'judge\tF4\n'
  printf 'colours\tLeft Right\n'
  printf 'areas\talt+a\n'
  printf 'go to\talt+g 5 5\n'
  printf 'away\talt+g 9 9 Tab\n'
  printf 'back\tEscape\n'
  solve_rows
  printf 'column\talt+c\n'
  printf 'box\talt+b\n'
  printf 'judge all\tF1 wait:1 F2 wait:1 F3 wait:1 F4 wait:1 F5 wait:1 F6 wait:1 F7 wait:1 F8\n'
  printf 'last\tF9\n'
  printf 'done\tspace\n'
  printf 'duplicates\talt+d\n'
  printf 'sums\talt+s\n'
  printf 'undo\tctrl+z\n'
} >"$work/game.steps"
speak game --start 8 --wait 2.5 --cwd "$work/started" -- puzzles.dat

# 1, 2, 5, 6, 8: the main window. From the start, Tab reaches 終了, 問題集, the
# description, the difficulty and then the cells; the digit options follow
# the 81 cells.
cat >"$work/board.steps" <<EOF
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
down	Down
next	Tab
EOF
speak board

# 6, 2: a command's description, and its result. From the first cell the
# Tab key goes through the cells, the digit options (one stop), the nine
# completion boxes, then 色, ﾁｪｯｸ欄 and ｵｰﾙｸﾘｱ.
cat >"$work/commands.steps" <<EOF
cell	$(tabs 5)
digit	type:7
all clear	$(tabs 93)
press	space
EOF
speak commands

# 3: the collection file chosen in the dialog with its completion list open,
# the focus back in the collection window, problem 1 read and heard on the
# board.
cat >"$work/collection.steps" <<EOF
open	Tab Tab space
choose	space
name	type:puzzles.d
complete	type:at
accept	Return
focus	Tab
to read	Tab Tab Tab
read	space
EOF
speak collection --cwd "$work/folder"

# 4, 7: the colour pickers and the About window.
cat >"$work/windows.steps" <<EOF
options	alt+o
picker	Tab Tab
change	Down
again	Down
away	Tab
back	shift+Tab
close	shift+Tab space
about	alt+v
EOF
speak windows

for name in "${runs[@]}"; do
  if grep -q "the run did not finish" "$work/$name.err"; then
    echo "FAIL $name: the run did not finish"
    cat "$work/$name.err"
    failures=$((failures + 1))
  fi
done

expect game start "問題集ファイルpuzzles.dat。追加問題番号3。"
expect game read "問題1を読み込みました。難易度3、ヒント30個。練習。" "5、ヒント、1行1列"
expect game given "ヒントは変えられません"
expect game row "1行：5、3、空、空、7、空、空、空、空"
expect game right "3、ヒント、1行2列"
refuse game right "read only" "selected"
expect game open "空、1行3列"
expect game judge "4：" "入る所" "4は2個。完了0個。入力済み30/81。"
expect game colours "3、ヒント、1行2列" "空、1行3列" "入る"
expect game areas "領域：5行、8行、1列、4列、ブロック4、ブロック8。"
expect game "go to" "移動：行と列の数字" "5行" "空、5行5列" "領域"
expect game back "9、ヒント、9行9列"
expect game column "7列：9、3、5、4、7、8、2、6、1"
expect game box "ブロック9：2、8、4、6、3、5、1、7、9"
expect game "judge all" "1：入る所0マス。1は9個で完了。" "8：入る所0マス。8は9個で完了。完了8個。入力済み81/81。"
expect game last "おめでとう"
expect game done "9：入る所0マス。9は9個で完了。おめでとう、9個の数字がすべて完了。入力済み81/81。"
expect game duplicates "同じ数字はありません。"
expect game sums "和が45の行9、列9、ブロック9。"
expect game undo "元に戻しました。空、9行7列。"
refuse game undo "unselected"

expect board cell "空、1行1列"
refuse board cell "unselected"
expect board mark "候補 3 を加えました"
expect board right "空、1行2列"
refuse board right "selected" "read only"
expect board left "5、1行1列"
refuse board left "unselected" "selected"
expect board undo "元に戻しました。空、1行1列。"
refuse board undo "unselected"
expect board redo "やり直しました。5、1行1列。"
expect board "judge off" "判定できません。オプションの「数字判定」がオフです。"
expect board judge "5：入る所60マス。5は1個。完了0個。入力済み1/81。"
expect board "tab to digits" "数字" "5" "selected radio button"
refuse board "tab to digits" "5 / 10" "not selected"
refuse board down "/ 10"
expect board next "1の判定"

expect commands "all clear" "ｵｰﾙｸﾘｱ" "数字、色、完了ﾁｪｯｸ、問題の説明とメモをすべて消す"
expect commands press "数字、色、完了ﾁｪｯｸ、問題の説明とメモをすべて消しました。"

expect collection open "ソラベル問題集" "問題集ファイルの選択"
expect collection accept "問題集ファイルpuzzles.dat。追加問題番号3。"
expect collection focus "ファイル名" "puzzles.dat"
expect collection "to read" "読み込み"
expect collection read "問題1を読み込みました。難易度3、ヒント30個。練習。" "5、ヒント、1行1列"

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
