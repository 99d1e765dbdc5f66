#!/usr/bin/env bash
# Runs the tests on a machine whose print system has a default printer and
# checks that no test sends a job to it.
#
# The printer is a cups-pdf queue, the default of a CUPS scheduler of our own
# (its own configuration, spool and socket in a temporary folder, reached
# through CUPS_SERVER), so the machine's own print system and its default are
# never touched, and no other program on the machine sees the printer. At the
# end the scheduler is stopped and its folder removed.
#   scripts/check-cups.sh          every test (the build must exist: scripts/test.sh)
#   scripts/check-cups.sh REGEX    only the tests whose names match
set -euo pipefail
cd "$(dirname "$0")/.."
tests=${1:-}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
scripts/deps.sh cups

root=$(mktemp -d /tmp/sorabel-cups.XXXXXX)
chmod 755 "$root"
mkdir -p "$root"/{spool,cache,state,tmp,log}
cupsd_pid=""
made=()
finish() {
  if [ -n "$cupsd_pid" ]; then
    "${sudo[@]}" kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  "${sudo[@]}" rm -rf "$root"
  # An output folder that cups-pdf made for these jobs goes again when empty.
  for folder in "${made[@]}"; do "${sudo[@]}" rmdir "$folder" 2>/dev/null || true; done
}
trap finish EXIT

cat >"$root/cupsd.conf" <<EOF
Listen $root/cups.sock
Browsing No
WebInterface No
LogLevel warn
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$root/cups-files.conf" <<EOF
ServerRoot $root
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
SystemGroup root
EOF

export CUPS_SERVER="$root/cups.sock"
"${sudo[@]}" /usr/sbin/cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" &
cupsd_pid=$!
for _ in $(seq 50); do
  lpstat -r >/dev/null 2>&1 && break
  sleep 0.2
done
lpstat -r >/dev/null

queue=SorabelCheckPDF
"${sudo[@]}" env CUPS_SERVER="$CUPS_SERVER" lpadmin -p "$queue" -E -v cups-pdf:/ \
  -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>&1 | grep -v 'drivers are deprecated' || true
"${sudo[@]}" env CUPS_SERVER="$CUPS_SERVER" lpadmin -d "$queue"
lpstat -d | grep -q "$queue" || { echo "check-cups: $queue is not the default" >&2; exit 1; }

# The folders cups-pdf writes to, for the jobs of this user and anonymous ones.
outputs=("$HOME/PDF" /var/spool/cups-pdf/ANONYMOUS)
listing() { { find "${outputs[@]}" -type f 2>/dev/null || true; } | sort; }
for folder in "${outputs[@]}"; do [ -e "$folder" ] || made+=("$folder"); done
queue_jobs() { lpstat -W all -o "$queue" 2>/dev/null; }
remove_files() { while IFS= read -r file; do "${sudo[@]}" rm -f "$file"; done <<<"$1"; }
settle() {
  for _ in $(seq 150); do
    [ -z "$(lpstat -W not-completed -o "$queue" 2>/dev/null)" ] && return
    sleep 0.2
  done
}
before=$(listing)

echo "check-cups: running the tests with $queue as the default printer"
status=0
ctest --preset dev -j6 ${tests:+-R "$tests"} || status=$?
settle

sent=$(queue_jobs)
new=$(comm -13 <(echo "$before") <(listing))
if [ -n "$sent" ] || [ -n "$new" ]; then
  echo "check-cups: the tests sent jobs to the printer:" >&2
  [ -n "$sent" ] && echo "$sent" >&2
  if [ -n "$new" ]; then
    echo "$new" >&2
    remove_files "$new"
  fi
  exit 1
fi
[ "$status" -eq 0 ] || exit "$status"

# The check itself: a job that is sent is seen.
echo "Sorabel check-cups control page" >"$root/control.txt"
lp -d "$queue" -t sorabel-check-cups "$root/control.txt" >/dev/null
settle
new=$(comm -13 <(echo "$before") <(listing))
if [ -z "$(queue_jobs)" ] || [ -z "$new" ]; then
  echo "check-cups: a job sent on purpose was not seen; the check sees nothing" >&2
  exit 1
fi
remove_files "$new"
echo "check-cups: the tests passed and sent no job (a control job was seen)"
