#!/usr/bin/env bash
# Checks the Windows build under wine, and fails whenever wine cannot start a
# program: nothing passes by compiling alone.
#  1. scripts/build-windows.sh (Qt for Windows once, the program, its tests,
#     the installer and the zip);
#  2. the whole test suite under wine (CTest's cross-compiling emulator),
#     window tests on the offscreen platform;
#  3. the registry layer on its own against wine's real registry;
#  4. the installer's first page in Japanese on a Japanese system; the
#     installer installed silently (/S) into a wine prefix of its own; the
#     installed program's command line, and the zip's; a new puzzle from the
#     zip's qqwing.exe through the menu; a collection file made on Linux read
#     and written byte for byte; the main window started on Xvfb, grabbed and
#     its size compared with the Linux program's on the same display; the
#     system-information button starting what the registry names; then
#     the uninstaller, after which neither the folder nor its entry in
#     "Apps & features" may remain.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/build-windows.sh
scripts/deps.sh run
out=build/windows
qt=$(scripts/build-qt-windows.sh | tail -n 1)
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")

export WINE=/usr/lib/wine/wine64 # Debian's wine64 does not put it on the PATH
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
fail() {
  echo "check-windows: $*" >&2
  exit 1
}

# 2. The suite, with Qt's and the compiler's DLLs on wine's path.
export WINEPREFIX="$root/$out/wineprefix"
export WINEPATH="$qt/bin;$gcc_dlls;/usr/x86_64-w64-mingw32/lib"
export QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/vlgothic
"$WINE" wineboot -i >/dev/null 2>&1 || true
(cd "$out/tree" && ctest -j "${JOBS:-6}" --timeout 300 --output-on-failure) ||
  fail "the test suite failed under wine"
unset WINEPATH QT_QPA_FONTDIR

# 3. The registry layer, linked statically on its own.
x86_64-w64-mingw32-g++-posix -std=c++17 -Wall -Wextra -Werror -O1 -static -Isrc/core -Isrc \
  src/ui/platform/registry_win.cpp tests/windows/test_registry_win.cpp -ladvapi32 \
  -o "$out/test_registry_win.exe"
output=$(timeout 600 "$WINE" "$out/test_registry_win.exe" 2>/dev/null) || fail "the registry layer failed under wine"
printf '%s\n' "$output"
grep -q '^registry layer test' <<<"$output" || fail "wine did not start the registry test"

# The console helper: runs a command line in a console of its own and prints
# what that console shows.
x86_64-w64-mingw32-g++-posix -std=c++17 -municode -Wall -Wextra -Werror -O1 -static \
  tests/windows/console_run.cpp -o "$out/console_run.exe"
x86_64-w64-mingw32-g++-posix -std=c++17 -municode -Wall -Wextra -Werror -O1 -static \
  tests/windows/uia_ping.cpp -o "$out/uia_ping.exe"

# 4. The installer, in a prefix of its own, with a display of its own.
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null || true' EXIT
# A display number no server uses; should another take it first, Xvfb ends
# at once and the next number is tried.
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
[ -n "$display" ] || fail "no free display"
export DISPLAY=$display
# The first shown window whose title is $1 (compared here: xdotool's own
# search misses some of wine's Japanese titles).
window_of() {
  local id
  for _ in $(seq 60); do
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
        echo "$id"
        return
      fi
    done
    sleep 1
  done
}
export WINEPREFIX="$root/$out/wineprefix-install"
rm -rf "$WINEPREFIX"
"$WINE" wineboot -i >/dev/null 2>&1 || true
setup=$(ls "$out"/sorabel-*-win64-setup.exe)
# Its pages in Japanese on a Japanese system: the first page's title.
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 "$WINE" "$setup" >/dev/null 2>&1 &
setup_pid=$!
page=$(window_of 'ソラベル セットアップ')
[ -n "$page" ] || fail "the installer showed no Japanese page"
echo "check-windows: the installer's first page is titled 'ソラベル セットアップ'"
# Three pages on, the Start-menu page with its "インストール(I)" button,
# grabbed for the eye (the button's caption must not be clipped).
sleep 2
for _ in 1 2 3; do
  xdotool key --window "$page" Return
  sleep 2
done
import -window "$page" "$out/installer-startmenu.png" ||
  fail "the installer's Start-menu page was not grabbed"
kill "$setup_pid" 2>/dev/null || true
/usr/lib/wine/wineserver -k 2>/dev/null || true
echo "check-windows: the Start-menu page grabbed in $out/installer-startmenu.png"
timeout 300 "$WINE" "$setup" /S || fail "the installer failed"
folder="$WINEPREFIX/drive_c/Program Files/Sorabel"
program="$folder/sorabel.exe"
[ -f "$program" ] || fail "the installer left no $program"
echo "check-windows: installed $(du -sh "$folder" | cut -f1) into C:\\Program Files\\Sorabel"
wine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Sorabel'
"$WINE" reg query "$wine_key" /v DisplayName >/dev/null 2>&1 || fail "no entry in Apps & features"

version=$(timeout 120 "$WINE" "$program" --version) || fail "the installed program did not start"
linux=build/dev/src/app/sorabel
[ -x "$linux" ] || { cmake --preset dev >/dev/null && cmake --build --preset dev -j8 --target sorabel; }
[ "$version" = "$("$linux" --version)" ] || fail "--version says '$version'"
echo "check-windows: the installed program says: $version"
# What a console window shows (wine's console needs the display): the
# program's own Japanese text, typed at the prompt of a batch file and
# through "start /wait", with the exit status each time.
win_program='C:\Program Files\Sorabel\sorabel.exe'
printf '@echo off\r\n"%s" --version\r\necho status %%ERRORLEVEL%%\r\nstart /wait "" "%s" --version\r\necho start status %%ERRORLEVEL%%\r\nstart /wait "" "%s" --export Z:\\nowhere.dat\r\necho start status %%ERRORLEVEL%%\r\n' \
  "$win_program" "$win_program" "$win_program" >"$WINEPREFIX/drive_c/console.bat"
shown=$(timeout 300 "$WINE" "$out/console_run.exe" 'C:\windows\system32\cmd.exe /c C:\console.bat') ||
  fail "the console helper did not run"
printf '%s\n' "$shown" | sed 's/^/  console: /'
expected=$(printf '%s\n' "$version" "status 0" "$version" "start status 0" \
  "問題集ファイルを開けません。" "" "ファイル：Z:\nowhere.dat" "理由：ファイルがありません。" \
  "start status 1")
[ "$(printf '%s\n' "$shown" | grep -v '^exit status')" = "$expected" ] ||
  fail "the console shows otherwise"
echo "check-windows: the console shows the Japanese text, also through start /wait, with the exit statuses"
# The manifest, which Windows reads before the program starts.
grep -aq '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>' "$program" &&
  grep -aq 'Microsoft.Windows.Common-Controls' "$program" ||
  fail "sorabel.exe has no manifest"
# The puzzle generator beside the program, and its licence.
puzzle=$(timeout 120 "$WINE" "$folder/qqwing.exe" --generate 1 --one-line | tr -d '\r')
[[ "$puzzle" =~ ^[.1-9]{81}$ ]] || fail "qqwing.exe made no puzzle: '$puzzle'"
[ -f "$folder/licences/qqwing/COPYING.txt" ] && grep -q SHA256 "$folder/licences/qqwing/qqwing-source.txt" ||
  fail "qqwing.exe has no licence or source beside it"
echo "check-windows: qqwing.exe beside the program made $puzzle"
# Every licence text with Windows' line ends, the MinGW-w64 runtime's too.
for notice in mingw-w64/mingw-w64-copyright.txt mingw-w64/GCC-RUNTIME-LIBRARY-EXCEPTION-3.1.txt; do
  [ -f "$folder/licences/$notice" ] || fail "no licences/$notice"
done
while IFS= read -r -d '' text; do
  ! grep -q $'[^\r]$\|^$' "$text" || fail "${text#"$folder/"} has lines without CRLF"
done < <(find "$folder/licences" -name '*.txt' -print0)
echo "check-windows: $(find "$folder/licences" -name '*.txt' | wc -l) licence texts, every one with CRLF"
# The "Apps & features" entry: size and folder; the Start-menu entries: the
# program started in the user's documents, the uninstaller named in Japanese.
size=$("$WINE" reg query "$wine_key" /v EstimatedSize 2>/dev/null | tr -d '\r' | awk '/EstimatedSize/ {print $3}')
[ -n "$size" ] && [ $((size)) -gt 1000 ] || fail "no EstimatedSize in Apps & features"
"$WINE" reg query "$wine_key" /v InstallLocation 2>/dev/null | grep -q 'C:\\Program Files\\Sorabel' ||
  fail "no InstallLocation in Apps & features"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ソラベル"
[ -f "$menu/ソラベル.lnk" ] && [ -f "$menu/ソラベルのアンインストール.lnk" ] && [ ! -e "$menu/Uninstall.lnk" ] ||
  fail "the Start menu holds $(ls "$menu" 2>/dev/null | tr '\n' ' ')"
iconv -c -f UTF-16LE -t UTF-8 "$menu/ソラベル.lnk" 2>/dev/null | grep -aq '%USERPROFILE%\\Documents' ||
  fail "the Start-menu entry does not start the program in the documents folder"
echo "check-windows: Apps & features gives $((size)) KB in C:\\Program Files\\Sorabel; the Start menu" \
  "starts it in %USERPROFILE%\\Documents and names its uninstaller in Japanese"
# The portable zip: the same files, started where they were unpacked.
unzip -q "$(ls "$out"/sorabel-*-win64.zip)" -d "$work/portable"
portable=$(timeout 120 "$WINE" "$work"/portable/sorabel-*-win64/sorabel.exe --version) ||
  fail "the program from the zip did not start"
[ "$portable" = "$version" ] || fail "the program from the zip says '$portable'"
# (The same names and sizes: each package strips its own copy, and the strip
# stamps the time into the DLLs.)
files_of() { (cd "$1" && find . -type f ! -name uninstall.exe -printf '%P %s\n' | sort); }
diff <(files_of "$(echo "$work"/portable/sorabel-*-win64)") <(files_of "$folder") ||
  fail "the zip and the installer hold different files"
echo "check-windows: the zip holds the installed files and its program starts"
# The menu "新しい問題" in the real main window, where the download puts it:
# the test's real-generator case run from the unpacked zip, so that the
# puzzle comes from the shipped qqwing.exe found beside the program (never on
# PATH), read from its output, placed with its givens locked and described.
# Offscreen, from the build's Qt (the zip has no offscreen platform); Qt Test
# from there too. Its assertions are on the board's shape, not on the puzzle.
unpacked=$(echo "$work"/portable/sorabel-*-win64)
cp "$out/tree/tests/ui/test_newpuzzle.exe" "$unpacked/"
generated=$(WINEPATH="$qt/bin" QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORM_PLUGIN_PATH="Z:$qt/plugins/platforms" \
  QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/vlgothic \
  timeout 120 packaging/windows/wine-test.sh "$unpacked/test_newpuzzle.exe" realGenerator 2>&1 | tr -d '\r') ||
  { printf '%s\n' "$generated"; fail "the menu 新しい問題 made no puzzle from the shipped qqwing.exe"; }
rm -f "$unpacked/test_newpuzzle.exe"
grep -q '^PASS   : TestNewPuzzle::realGenerator()' <<<"$generated" && grep -q ' 0 failed, 0 skipped' <<<"$generated" ||
  { printf '%s\n' "$generated"; fail "the new-puzzle check did not run"; }
echo "check-windows: the menu 新しい問題 placed a puzzle from the qqwing.exe beside the program" \
  "(givens locked, 新しい問題（とてもむずかしい）, 難易度 4)"

# A collection file made by the Linux program, read and written on Windows.
printf '%s\n' \
  '53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79' \
  '..9748...7.........2.1.9.....7...24..64.1.59..98...3.....8.3.2.........6...2759..' >"$work/list.txt"
QT_QPA_PLATFORM=offscreen "$linux" --import "$work/list.txt" "$work/linux.dat" >/dev/null
QT_QPA_PLATFORM=offscreen "$linux" --export "$work/linux.dat" >"$work/linux.txt"
"$WINE" "$program" --export "Z:$work/linux.dat" >"$work/windows.txt" || fail "--export failed"
cmp "$work/linux.txt" "$work/windows.txt" || fail "the file made on Linux reads otherwise on Windows"
# The same problems added to two copies of it, by each program.
cp "$work/linux.dat" "$work/by-linux.dat"
cp "$work/linux.dat" "$work/by-windows.dat"
QT_QPA_PLATFORM=offscreen "$linux" --import "$work/list.txt" "$work/by-linux.dat" >/dev/null
"$WINE" "$program" --import "Z:$work/list.txt" "Z:$work/by-windows.dat" >/dev/null ||
  fail "--import failed"
cmp "$work/by-linux.dat" "$work/by-windows.dat" || fail "the file written on Windows differs"
echo "check-windows: a Linux collection file read and written byte for byte ($(stat -c %s "$work/by-windows.dat") bytes)"

# The main window on Xvfb: found by its title, grabbed, and its size compared
# with the Linux program's main window on the same display.
size_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }
"$linux" &
linux_pid=$!
linux_window=$(window_of 'ソラベル')
[ -n "$linux_window" ] || fail "the Linux program showed no window"
sleep 3
import -window "$linux_window" "$out/linux-main.png"
linux_size=$(size_of "$linux_window")
kill "$linux_pid"
# (wine's UI Automation calls traced, for the announcement below)
WINEDEBUG=trace+uiautomation,fixme+uiautomation "$WINE" "$program" 2>"$work/uia.log" &
windows_pid=$!
windows_window=$(window_of 'ソラベル')
[ -n "$windows_window" ] || fail "the installed program showed no main window on Xvfb"
sleep 3
import -window "$windows_window" "$out/windows-main.png"
windows_size=$(size_of "$windows_window")
# "ｼｽﾃﾑ情報(&S)..." of the About window (Alt+V, then Alt+S) starts the program
# the registry names as the system-information program: wine has no
# msinfo32, so the key names wine's Notepad.
"$WINE" reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' /v PATH /t REG_SZ \
  /d 'C:\windows\system32\notepad.exe' /f >/dev/null
xdotool windowfocus "$windows_window"
sleep 1
# The About window announces its text (QAccessibleAnnouncementEvent, Qt
# 6.8). Asked first for its UI Automation root as a screen reader does, the
# program hands wine its provider; the announcement then reaches Qt's UI
# Automation layer, which asks UiaClientsAreListening() before it raises a
# notification event. Wine 8 answers no (a stub) and has no
# UiaRaiseNotificationEvent, so no event can be seen further under wine.
timeout 60 "$WINE" "$out/uia_ping.exe" 'ソラベル' || fail "the main window gave no UI Automation root"
grep -q 'UiaReturnRawElementProvider' "$work/uia.log" || fail "Qt handed wine no UI Automation provider"
asked=$(grep -c 'UiaClientsAreListening' "$work/uia.log" || true)
xdotool key alt+v
about=$(window_of 'ソラベルのﾊﾞｰｼﾞｮﾝ情報')
[ -n "$about" ] || fail "Alt+V opened no About window"
sleep 2
[ "$(grep -c 'UiaClientsAreListening' "$work/uia.log" || true)" -gt "$asked" ] ||
  fail "the About window's announcement did not reach Qt's UI Automation layer"
echo "check-windows: the About window's events reached Qt's UI Automation layer" \
  "($(($(grep -c 'UiaClientsAreListening' "$work/uia.log") - asked)) questions to wine's UiaClientsAreListening stub)"
xdotool windowfocus "$about"
sleep 1
xdotool key alt+s
[ -n "$(window_of 'Untitled - Notepad')" ] || fail "ｼｽﾃﾑ情報 did not start the registered program"
echo "check-windows: ｼｽﾃﾑ情報 started the program the registry names"
kill "$windows_pid" 2>/dev/null || true
/usr/lib/wine/wineserver -k 2>/dev/null || true
echo "check-windows: main window $windows_size under wine, $linux_size on Linux; grab in $out/windows-main.png"
[ "$windows_size" = "$linux_size" ] || fail "the main window's size differs from Linux"
# The same controls in the same places: both grabs reduced to blocks of 8 x 8
# pixels, which keeps each control's place and colour but not the strokes of
# the glyphs (drawn by two font engines), and the blocks compared.
convert "$out/linux-main.png" -scale 12.5% "$work/linux-blocks.png"
convert "$out/windows-main.png" -scale 12.5% "$work/windows-blocks.png"
blocks=$(convert "$work/linux-blocks.png" -format '%[fx:w*h]' info:)
differing=$(compare -metric AE -fuzz 15% "$work/linux-blocks.png" "$work/windows-blocks.png" \
  "$out/main-difference.png" 2>&1 >/dev/null || true)
echo "check-windows: $differing of $blocks blocks of 8 x 8 pixels differ from the Linux grab" \
  "by more than 15 % (map in $out/main-difference.png)"
[ "${differing%%.*}" -le $((blocks / 50)) ] || fail "the main window looks otherwise than on Linux"

# The uninstaller (it copies itself away and returns at once: wait for it).
timeout 300 "$WINE" "$folder/uninstall.exe" /S || fail "the uninstaller failed"
for _ in $(seq 60); do
  [ -e "$folder" ] || break
  sleep 1
done
[ ! -e "$folder" ] || fail "the uninstaller left $folder"
if "$WINE" reg query "$wine_key" >/dev/null 2>&1; then
  fail "the uninstaller left the entry in Apps & features"
fi
for key in 'HKLM\Software\the Sorabel developers' 'HKCU\Software\QtProject'; do
  if "$WINE" reg query "$key" >/dev/null 2>&1; then
    fail "the registry keeps $key"
  fi
done
[ ! -e "$menu" ] || fail "the uninstaller left $menu"
echo "check-windows: passed under wine"
