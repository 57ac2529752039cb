#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets of tests/fuzz with clang under AddressSanitizer
# and UndefinedBehaviorSanitizer, then runs each for SECONDS (default 30),
# starting from the seeds under tests/fuzz/corpus and the inputs earlier runs
# kept in the build folder. Any crash, sanitizer report or failed property
# fails the script and leaves the input under BUILD_DIR/artifacts/.
# Usage: fuzz.sh [SECONDS [TARGET...]]   (TARNWICK_FUZZ_BUILD_DIR, default build-fuzz)
#   A longer hunt: scripts/fuzz.sh 3600 regfile
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-30}
shift || true
build=${TARNWICK_FUZZ_BUILD_DIR:-$root/build-fuzz}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${TARNWICK_JOBS:-$(nproc)}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

# Leaks count as findings; halt on the first report of any kind.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$build/artifacts"
  dict=()
  [ -f "tests/fuzz/dict/$target.dict" ] && dict=(-dict="tests/fuzz/dict/$target.dict")
  echo "== fuzz_$target for ${seconds} s"
  # -close_fd_mask=1: the code under test prints its diagnostics to
  # standard output; closing it keeps the run fast and the log readable.
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
      -print_final_stats=1 "${dict[@]}" -artifact_prefix="$build/artifacts/$target-" \
      "$corpus" "tests/fuzz/corpus/$target" >"$build/$target.log" 2>&1; then
    failed+=("$target")
    tail -n 60 "$build/$target.log"
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$build/$target.log" |
    sed 's/^stat::/   /' || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
echo "Fuzzing found nothing in ${#targets[@]} targets"
