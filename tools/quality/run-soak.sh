#!/usr/bin/env bash
# Builds the simulator with the address and undefined-behaviour sanitisers
# (LeakSanitizer on) and lets the bot play many rooms in one run, so leaks and
# heap growth show. Prints the run's last line and its time.
#
#   tools/quality/run-soak.sh [ROOMS]   (default: 20)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${QUALITY_ASAN_BUILD:-build/h-quality-asan}
rooms=${1:-20}
log=$build/quality-soak.log
mkdir -p "$build"
: >"$log"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDY_SANITIZE=ON -DTIDY_BUILD_BENCH=OFF &&
       cmake --build "$build" --target tidyrush-sim -j"$(nproc)"; } >>"$log" 2>&1; then
  tail -n 40 "$log"
  echo "soak: FAILED to build (see $log)"
  exit 1
fi
out=$build/quality-soak-$rooms.out
start=$SECONDS
if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   "$build/apps/tidyrush-sim" --autoplay --soak "$rooms" >"$out" 2>&1; then
  echo "soak: $rooms rooms in $((SECONDS - start)) s, no leak; $(grep -i "heap" "$out" | tail -n 1)"
else
  tail -n 40 "$out"
  echo "soak: FAILED after $((SECONDS - start)) s with $rooms rooms (see $out)"
  exit 1
fi
