# Pieces of the checks in a fresh, minimal Debian entered with chroot
# (scripts/check-deb-clean.sh for Debian 12, scripts/check-debian13.sh),
# sourced by them; they run as root. On any exit, whatever was started and
# mounted in the fresh systems goes, and then their folders.

fresh_roots=()
fresh_mounts=()

# The processes whose root is FOLDER (started inside it), by their ids.
fresh_processes() {
  local folder p
  folder=$(realpath "$1")
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$folder" ] && echo "${p#/proc/}"
  done
  return 0
}

fresh_cleanup() {
  local i root pids
  for root in "${fresh_roots[@]}"; do
    pids=$(fresh_processes "$root")
    [ -z "$pids" ] || { kill $pids 2>/dev/null || true; sleep 1; }
  done
  for ((i = ${#fresh_mounts[@]} - 1; i >= 0; i--)); do
    if mountpoint -q "${fresh_mounts[i]}"; then umount "${fresh_mounts[i]}" || true; fi
  done
  # A folder goes only once nothing is mounted in it any more (apt's kept
  # downloads are mounted there).
  for root in "${fresh_roots[@]}"; do
    [ -d "$root" ] || continue
    if grep -q " $(realpath "$root")/" /proc/mounts; then
      echo "$root: still mounted, kept" >&2
    else
      rm -rf "$root"
    fi
  done
}
trap fresh_cleanup EXIT

# fresh_folder FOLDER: the place of a fresh system, emptied, removed at exit.
fresh_folder() {
  fresh_roots+=("$1")
  rm -rf "$1"
  mkdir -p "$1"
}

# fresh_enter FOLDER [DOWNLOADS]: ready for chroot: the name server, /proc
# and, given a folder, apt's downloaded packages kept there across runs.
fresh_enter() {
  cp /etc/resolv.conf "$1/etc/resolv.conf"
  mount -t proc proc "$1/proc"
  fresh_mounts+=("$1/proc")
  if [ -n "${2:-}" ]; then
    mkdir -p "$2/partial"
    mount --bind "$2" "$1/var/cache/apt/archives"
    fresh_mounts+=("$1/var/cache/apt/archives")
  fi
}

# fresh_copy_tree FOLDER PATH: this tree as it stands (tracked files and new
# ones not ignored), at PATH inside the fresh system.
fresh_copy_tree() {
  mkdir -p "$1$2"
  git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - |
    tar -C "$1$2" -xf -
}

# fresh_deb_round_trip FOLDER DEB TREE: the package installed in the fresh
# system with apt and no recommended packages, so that its own dependencies
# must bring everything it needs; the installed program starts (offscreen)
# with the platform plugin of a desktop session (xcb) and Qt's Japanese
# translation at hand (TREE/scripts/check-installed.sh, TREE being the copy of
# this tree inside); purging it and what it brought leaves the system's
# packages as they were.
fresh_deb_round_trip() {
  cp "$2" "$1/root/"
  chroot "$1" /bin/bash -euo pipefail -c '
    export DEBIAN_FRONTEND=noninteractive
    cd /root
    apt-get update -q >/dev/null
    packages() { dpkg-query -W -f="\${Package} \${Status}\n" | grep " installed$" | sort; }
    packages >/root/base.list
    apt-get install -y -q --no-install-recommends /root/sorabel_*.deb >/root/install.log 2>&1 ||
      { tail -n 30 /root/install.log; exit 1; }
    echo "package installed with $(grep -c "^Setting up" /root/install.log) packages"
    # What the package brings besides its own files: the display plugin and
    # the translation of Qt'"'"'s dialogs.
    ls /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so >/dev/null
    ls /usr/share/qt6/translations/qtbase_ja.qm >/dev/null
    "$0"/scripts/check-installed.sh
    apt-get purge -y -q sorabel >/dev/null
    # What it brought goes, also what the system'"'"'s packages only recommend
    # or suggest (Debian 13'"'"'s libudev1 suggests libidn2-0, which the
    # package'"'"'s dependencies pulled in).
    apt-get autoremove --purge -y -q -o APT::AutoRemove::RecommendsImportant=false \
      -o APT::AutoRemove::SuggestsImportant=false >/dev/null
    packages >/root/after.list
    if ! diff -u /root/base.list /root/after.list; then
      echo "purging the package left the packages above" >&2
      exit 1
    fi
    test ! -e /usr/games/sorabel
    echo "package and what it brought purged"
  ' "$3"
}
