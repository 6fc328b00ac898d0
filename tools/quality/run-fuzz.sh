#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitisers, the engine instrumented for coverage) in build/fuzz and runs
# each on its seed corpus for a bounded time. One line per target; the exit
# status is non-zero when a target finds a fault (its input is kept in
# build/fuzz/findings/).
#
#   tools/quality/run-fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   (default: 25 s, every target)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${QUALITY_FUZZ_BUILD:-build/fuzz}
seconds=${1:-25}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(store content script remote)
log=$build/quality-fuzz.log
mkdir -p "$build/findings"
: >"$log"
# Clang 14 cannot emit the function-type check next to coroutines ("Cannot
# represent a difference across sections"), so that one check is left out.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer"
flags+=" -fno-sanitize-recover=undefined"
if ! { CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDY_BUILD_FUZZ=ON \
         -DTIDY_BUILD_TESTS=OFF -DTIDY_BUILD_BENCH=OFF -DTIDY_CONTENT_PACK=OFF \
         -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" &&
       cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz-}"; } >>"$log" 2>&1; then
  tail -n 40 "$log"
  echo "fuzz: FAILED to build (see $log)"
  exit 1
fi
status=0
for target in "${targets[@]}"; do
  # The corpus in git stays as it is; what the fuzzer learns goes to the build.
  work=$build/corpus/$target
  mkdir -p "$work"
  out=$build/fuzz-$target.out
  if UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$build/fuzz/fuzz-$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$build/findings/$target-" -print_final_stats=1 \
       "$work" "fuzz/corpus/$target" >"$out" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out")
    echo "fuzz $target: no fault in ${runs:-?} runs, ${seconds} s"
  else
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$out" | head -n 20
    echo "fuzz $target: FAULT found (see $out and $build/findings/)"
    status=1
  fi
done
exit "$status"
