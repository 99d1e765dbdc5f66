#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian (no error, no warning),
# installs it with apt-get as a user would, checks what it installed, starts
# the installed program offscreen and removes the package again.
#   scripts/check-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run deb

cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
rm -f build/release/sorabel_*.deb
(cd build/release && cpack -G DEB >/dev/null)
debs=(build/release/sorabel_*.deb)
deb="${debs[0]}"
echo "built $deb"

# lintian: no error and no warning; the notes it prints (I:) are shown.
lintian --fail-on error,warning --display-info "$deb"
echo "lintian: no error, no warning"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)

installed() { dpkg-query -W -f='${Status}' sorabel 2>/dev/null | grep -q 'install ok installed'; }
if installed; then
  echo "sorabel is installed on this machine already; remove it first" >&2
  exit 1
fi
trap '"${apt[@]}" remove -y -q sorabel >/dev/null || true' EXIT

# Every dependency is a package this system's archive offers (the release's
# Qt 6 runtime found by dpkg-shlibdeps, the fonts, Qt's platform
# plugins and its translations). Debian 13 names its Qt libraries with the
# suffix t64 (64-bit time): libqt6core6t64.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//' | tr -d ' ')
for p in libqt6widgets6 libqt6gui6 libqt6core6 fonts-vlgothic fonts-dejavu-core qt6-qpa-plugins qt6-translations-l10n; do
  grep -Eqx "$p(t64)?" <<<"$names" || { echo "missing dependency $p" >&2; exit 1; }
done
# The generator of new puzzles is recommended, not required.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
grep -Eq '(^|, )qqwing($|[ ,])' <<<"$recommends" || { echo "qqwing is not recommended" >&2; exit 1; }
for p in $(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/|.*//' | tr -d ' '); do
  apt-cache show "$p" >/dev/null 2>&1 || { echo "no package $p in the archive" >&2; exit 1; }
done

# As the README tells a user to: without recommended packages.
"${apt[@]}" install -y -q --no-install-recommends "./$deb"
installed

scripts/check-installed.sh
app_id=org.sorabel.sorabel
desktop-file-validate /usr/share/applications/$app_id.desktop
appstreamcli validate --no-net /usr/share/metainfo/$app_id.metainfo.xml >/dev/null

"${apt[@]}" remove -y -q sorabel >/dev/null
trap - EXIT
if installed || [ -e /usr/games/sorabel ]; then
  echo "the package did not remove cleanly" >&2
  exit 1
fi
echo "package installed, started and removed: ok"
