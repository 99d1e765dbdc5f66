#!/usr/bin/env bash
# Checks that every C++ file git tracks is formatted as .clang-format says,
# with the release's clang-format (Debian 12's version 14, Debian 13's 19),
# installed first when missing. The tree is kept in a form both versions
# agree on: where they differ on a line, it is written so that they do not
# (a lambda or an operand named first). Lists the files that differ and says
# which version checked.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh format
version=$(clang-format --version | sed -n 's/.*clang-format version \([0-9][0-9.]*\).*/\1/p')
# The files git tracks; in a copy of the tree without git (as in the fresh
# Debian 13 of check-debian13.sh), every C++ file outside build/.
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
    sed 's|^\./||' | LC_ALL=C sort)
fi
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -ne 0 ]; then
  echo "Not formatted as clang-format $version does (run clang-format -i on them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "All ${#files[@]} C++ files are formatted (clang-format $version)."
