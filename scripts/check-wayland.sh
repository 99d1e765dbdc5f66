#!/usr/bin/env bash
# The secondary windows on Wayland, as a user meets them, on two compositors
# that run without a screen of their own:
#   sway   (wlroots' headless backend): "オプション(&O)" opens the options
#          window; the main window is focused, as a click on it focuses it;
#          Alt+O again must ask the compositor to activate the options window
#          (xdg-activation). Under sway's default policy
#          (focus_on_window_activation urgent) the request marks the window
#          urgent; under "smart" the window comes to the front with the focus.
#          Read back through sway's IPC; keys typed through a virtual keyboard.
#   weston (headless backend): the program started with a collection file,
#          so the main window and the collection window come up together.
# Compositors refuse to run as root: as root, they and the program run as the
# user nobody.
#   scripts/check-wayland.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run wayland
cmake --preset dev >/dev/null
cmake --build --preset dev --target sorabel -j8 >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
  # The programs first, then the compositors (weston ends its own helpers).
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 25); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  done
  rm -rf "$work"
}
trap cleanup EXIT

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$work"
fi
runtime="$work/runtime"
mkdir -m 700 "$runtime"
[ "$(id -u)" -eq 0 ] && chown 65534:65534 "$runtime"
# A copy of the program where the other user can read it.
install -m 755 build/dev/src/app/sorabel "$work/sorabel"
run() { "${as_user[@]}" env HOME="$runtime" XDG_RUNTIME_DIR="$runtime" "$@"; }
# In the background, as one process (setpriv and env exec what they run), so
# that its id is the compositor's or the program's and the end stops it.
start() {
  local log=$1
  shift
  "${as_user[@]}" env HOME="$runtime" XDG_RUNTIME_DIR="$runtime" "$@" >"$log" 2>&1 &
  pids+=($!)
}

failed=0
say() { printf '%s\n' "$*"; }

# --- sway -------------------------------------------------------------------
printf 'output HEADLESS-1 resolution 1024x768\n' >"$work/sway.config"
chmod 644 "$work/sway.config"
start "$work/sway.log" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$work/sway.config"
for _ in $(seq 50); do
  sock=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n 1 || true)
  [ -n "$sock" ] && [ -S "$runtime/wayland-1" ] && break
  sleep 0.2
done
[ -n "${sock:-}" ] || { say "sway did not start:"; cat "$work/sway.log"; exit 1; }
sway() { run SWAYSOCK="$sock" WAYLAND_DISPLAY=wayland-1 "$@"; }
# The program's windows, one a line: title, then "focused" or "urgent".
windows() {
  sway swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("type") in ("con", "floating_con") and n.get("name"):
        state = "focused" if n["focused"] else ("urgent" if n.get("urgent") else "-")
        print(n["name"], state)
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}
state_of() { windows | awk -v t="$1" '$1 == t { print $2 }'; }
wait_for() { # title state
  for _ in $(seq 25); do [ "$(state_of "$1")" = "$2" ] && return 0; sleep 0.2; done
  return 1
}
# Alt+O through a virtual keyboard, slow enough for the program to have met
# the new keyboard first.
alt_o() { sway wtype -s 600 -M alt -s 200 o -s 200 -m alt -s 300; }
focus_main() { sway swaymsg -q '[title="^ソラベル$"] focus'; }

start "$work/sway-program.log" SWAYSOCK="$sock" WAYLAND_DISPLAY=wayland-1 QT_QPA_PLATFORM=wayland \
  "$work/sorabel"
if ! wait_for ソラベル focused; then
  say "sway: the main window did not appear"; cat "$work/sway-program.log"; exit 1
fi
alt_o
if wait_for ソラベルオプション focused; then
  say "sway: Alt+O opened the options window with the focus"
else
  say "sway: Alt+O did not open the options window"; failed=1
fi
focus_main
wait_for ソラベル focused && say "sway: the main window focused, the options window behind it"
alt_o
if wait_for ソラベルオプション urgent; then
  say "sway: Alt+O again asked for the options window's activation; sway's default policy marked it urgent"
elif [ "$(state_of ソラベルオプション)" = focused ]; then
  say "sway: Alt+O again brought the options window to the front"
else
  say "sway: Alt+O again did not reach the compositor"; failed=1
fi
sway swaymsg -q focus_on_window_activation smart
focus_main
wait_for ソラベル focused || true
alt_o
if wait_for ソラベルオプション focused; then
  say "sway (focus_on_window_activation smart): Alt+O again brought the options window to the front"
else
  say "sway (focus_on_window_activation smart): the options window stayed behind"; failed=1
fi

# --- weston -----------------------------------------------------------------
start "$work/weston.log" weston --backend=headless-backend.so --use-pixman \
  --socket=wayland-weston --width=1024 --height=768 --idle-time=0
for _ in $(seq 50); do [ -S "$runtime/wayland-weston" ] && break; sleep 0.2; done
[ -S "$runtime/wayland-weston" ] || { say "weston did not start:"; cat "$work/weston.log"; exit 1; }
start "$work/weston-program.log" WAYLAND_DISPLAY=wayland-weston QT_QPA_PLATFORM=wayland \
  QT_LOGGING_RULES='qt.qpa.wayland.debug=true;qt.qpa.wayland.*.debug=false' \
  "$work/sorabel" "$runtime/problems.dat"
program=${pids[-1]}
configured=0
for _ in $(seq 50); do
  configured=$(grep -c 'Applied pending xdg_toplevel configure' "$work/weston-program.log" || true)
  [ "$configured" -ge 2 ] && break
  sleep 0.2
done
if [ "$configured" -ge 2 ] && kill -0 "$program" 2>/dev/null && [ -f "$runtime/problems.dat" ]; then
  say "weston: the main window and the collection window came up, the file chosen"
else
  say "weston: the windows did not come up"; cat "$work/weston-program.log"; failed=1
fi

exit "$failed"
