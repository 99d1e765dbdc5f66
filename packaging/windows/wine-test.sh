#!/bin/sh
# Runs a cross-built test program under wine (CMake's cross-compiling
# emulator for the Windows tree). Wine does not hand the QT_* variables of
# the environment (such as the offscreen platform CTest sets) to Windows
# programs, so they are set through cmd. Under wine Qt Test's report does
# not reach a pipe, so it is written to a file and printed from there; the
# exit status is the program's. The caller sets WINE, WINEPREFIX, WINEPATH.
report=$(mktemp)
# cmd takes the command as one line, so the paths must be free of spaces.
program=$("$WINE" winepath -w "$1")
shift
settings=""
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "value=\$$name"
  settings="${settings}set $name=$value&&"
done
"$WINE" cmd /c "${settings}$program $* -o $("$WINE" winepath -w "$report"),txt"
status=$?
cat "$report"
rm -f "$report"
exit $status
