#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test.
#   scripts/test.sh          optimised build with debug information
#   scripts/test.sh --asan   with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run test
preset=dev
[ "${1:-}" = "--asan" ] && preset=asan
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"
