#!/usr/bin/env bash
# Installs the Debian packages that a command of this tree needs, without
# recommended packages, and skips the install when every one is there.
#   scripts/deps.sh GROUP...          install the packages of the groups
#   scripts/deps.sh --list GROUP...   print them, one a line
# Each script names the groups it needs:
#   run      build the program and start it (scripts/run.sh)
#   test     what the tests use besides (scripts/test.sh)
#   format   clang-format (scripts/check-format.sh)
#   cups     a print server with a PDF printer (scripts/check-cups.sh)
#   qt-windows  Qt for Windows from Debian's source (scripts/build-qt-windows.sh)
#   windows  NSIS, wine, Xvfb (scripts/build-windows.sh, check-windows.sh)
#   fuzz     clang and its libFuzzer runtime (scripts/fuzz.sh)
#   deb      building and checking the Debian package (scripts/check-deb*.sh)
#   clean    debootstrap, for a fresh Debian 12 (scripts/check-deb-clean.sh)
#   shots    Xvfb, xdotool, ImageMagick, poppler-utils (scripts/docs-shots.sh, screenshot.sh)
#   bench    Xvfb, for start-up on a display (bench/run)
#   wayland  two Wayland compositors and Qt's Wayland plugin (scripts/check-wayland.sh)
#   orca     the Orca screen reader and its private desktop (scripts/check-orca.sh)
# The names are Debian 12's and 13's (read from /etc/os-release); where the two
# differ, the release's own version is chosen below. Without root, apt-get
# runs through sudo; where there is no sudo, the script says what to install
# and exits 1.
set -euo pipefail

# Debian 12 "bookworm" and 13 "trixie": what differs between their names.
release=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-${VERSION_ID:-}}") || release=
case "$release" in
  bookworm | 12) clang_rt=libclang-rt-14-dev ;;
  trixie | 13) clang_rt=libclang-rt-19-dev ;;
  *)
    # Another release: the newer names, which later Debian releases keep.
    clang_rt=libclang-rt-19-dev
    ;;
esac

group_packages() {
  case "$1" in
    # Qt's platform plugins and its Japanese translation are recommended by
    # Qt's libraries, not required: named here, since nothing recommended is
    # installed. fonts-vlgothic is the Japanese font the windows are drawn in;
    # fonts-dejavu-core gives the drawn sheets digits with a bold face; qqwing
    # makes the puzzles of the menu "新しい問題" (a test runs it too).
    run) echo g++ make cmake qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-vlgothic fonts-dejavu-core qqwing ;;
    # pdftotext reads printed pages back; the install test runs the desktop's
    # validators and shows the manual page with man; the middle-button test
    # runs on an X display of its own (xvfb-run), where a selection exists.
    test) echo poppler-utils desktop-file-utils appstream man-db xvfb xauth ;;
    format) echo clang-format ;;
    cups) echo cups printer-driver-cups-pdf ;;
    # The posix thread model of mingw-w64 (Qt needs it); the host's Qt tools
    # (moc, rcc, uic) build the Windows Qt and the program; dpkg-dev unpacks
    # the source package.
    qt-windows) echo g++-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev qt6-base-dev qt6-base-dev-tools ;;
    # wine runs the tests and the installer, on Xvfb for the window.
    windows) echo wine64 nsis xvfb xdotool imagemagick unzip ;;
    # clang's libFuzzer runtime is named after its version.
    fuzz) echo clang "$clang_rt" ;;
    # cpack's DEB generator runs dpkg-shlibdeps (dpkg-dev) and file.
    deb) echo dpkg-dev file desktop-file-utils appstream lintian ;;
    clean) echo debootstrap ;;
    # pdftoppm (poppler-utils) makes the printed page's picture.
    shots) echo xvfb xdotool imagemagick poppler-utils ;;
    bench) echo xvfb ;;
    # weston runs headless on its own, sway on wlroots' headless backend; wtype
    # types into sway through its virtual keyboard; python3 reads sway's tree.
    wayland) echo weston sway qt6-wayland wtype python3 ;;
    # What scripts/orca-run.py starts: a display, a window manager,
    # the buses, speech through espeak-ng, Orca; xdotool presses the keys.
    orca) echo orca openbox xdotool speech-dispatcher espeak-ng speech-dispatcher-espeak-ng xvfb at-spi2-core dbus python3-pyatspi ;;
    *) echo "deps.sh: no package group '$1'" >&2; return 1 ;;
  esac
}

list=0
if [ "${1:-}" = "--list" ]; then
  list=1
  shift
fi
[ $# -gt 0 ] || { echo "usage: scripts/deps.sh [--list] GROUP..." >&2; exit 2; }

packages=()
for group in "$@"; do
  names=$(group_packages "$group") || exit 2
  read -r -a more <<<"$names"
  packages+=("${more[@]}")
done
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)
if [ "$list" -eq 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

# A package counts as installed also while its triggers still wait to run
# ("triggers-pending", "triggers-awaited"), as when another apt is busy.
installed() {
  dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null |
    grep -Eq '^(install|hold) ok (installed|triggers-pending|triggers-awaited)$'
}
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    # A minimal system has no sudo: the user installs as root, with su.
    {
      echo "scripts/deps.sh: these Debian packages are missing: ${missing[*]}"
      echo "Install them as root (there is no sudo here), then run this again:"
      echo "  su -c 'apt-get update && apt-get install --no-install-recommends ${missing[*]}'"
    } >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update -q
"${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
