#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each target in fuzz/ for a bounded time.
#   scripts/fuzz.sh [seconds per target, default 60]
# Each target keeps its corpus in build/fuzz/corpus/<target>, so later runs
# start from what earlier ones found. Fails when a target finds a crash or a
# sanitizer report; prints the number of executions of each target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/deps.sh run fuzz
targets=()
for source in fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --preset fuzz >/dev/null
# Only the targets: the rest of the tree is not linked with the fuzzer's runtime.
cmake --build --preset fuzz -j"$(nproc)" --target "${targets[@]}"

status=0
summary=()
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$target"
  log="build/fuzz/$target.log"
  mkdir -p "$corpus" build/fuzz/artifacts
  echo "== $target for ${seconds}s"
  if build/fuzz/fuzz/"$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix=build/fuzz/artifacts/"$target"- "$corpus" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
    tail -n 40 "$log"
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  summary+=("$(printf '%-16s %-6s %12s executions in %ss' "$target" "$result" "${runs:-?}" "$seconds")")
done
printf '%s\n' "${summary[@]}"
exit "$status"
