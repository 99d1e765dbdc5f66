#!/usr/bin/env bash
# Checks an installed sorabel package: each of its files is in place and
# belongs to it, and the installed program starts and shows its window (it
# quits after the first paint), found on the PATH of a user's session (which
# holds /usr/games) as the menu entry starts it. Run by check-deb.sh here and
# by check-deb-clean.sh inside the fresh system.
set -euo pipefail

app_id=org.sorabel.sorabel
for f in /usr/games/sorabel \
         /usr/share/man/man6/sorabel.6.gz \
         /usr/share/doc/sorabel/copyright \
         /usr/share/doc/sorabel/changelog.Debian.gz \
         /usr/share/lintian/overrides/sorabel \
         /usr/share/doc/sorabel/README.md.gz \
         /usr/share/applications/$app_id.desktop \
         /usr/share/icons/hicolor/scalable/apps/$app_id.svg \
         /usr/share/icons/hicolor/256x256/apps/$app_id.png \
         /usr/share/metainfo/$app_id.metainfo.xml; do
  dpkg-query -S "$f" >/dev/null || { echo "$f is not in the package" >&2; exit 1; }
  [ -s "$f" ] || { echo "$f is missing" >&2; exit 1; }
done

(cd / && PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
  QT_QPA_PLATFORM=offscreen SORABEL_QUIT_WHEN_SHOWN=1 timeout 60 sorabel >/dev/null)
echo "installed program started"
