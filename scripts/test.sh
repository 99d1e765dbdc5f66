#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test.
#   scripts/test.sh          optimised build
#   scripts/test.sh --asan   with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if [ "${1:-}" = "--asan" ]; then
  dir=build/asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DSORABEL_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  dir=build/test
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S . -B "$dir" "${flags[@]}" -DBUILD_TESTING=ON >/dev/null
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
