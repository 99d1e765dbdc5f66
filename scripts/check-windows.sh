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
#     installed program's command line, and the zip's; a collection file made on Linux read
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
kill "$setup_pid" 2>/dev/null || true
/usr/lib/wine/wineserver -k 2>/dev/null || true
[ -n "$page" ] || fail "the installer showed no Japanese page"
echo "check-windows: the installer's first page is titled 'ソラベル セットアップ'"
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
"$WINE" "$program" &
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
xdotool key alt+v
about=$(window_of 'ソラベルのﾊﾞｰｼﾞｮﾝ情報')
[ -n "$about" ] || fail "Alt+V opened no About window"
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
echo "check-windows: passed under wine"
