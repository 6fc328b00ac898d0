#!/usr/bin/env bash
# Builds the simulator with the address and undefined-behaviour sanitisers
# (LeakSanitizer on) and lets the bot play many rooms in one run, so leaks and
# heap growth show. Prints the run's last line and its time.
#
#   tools/quality/run-soak.sh [ROOMS]   (default: 20)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/quality/sanitised-build.sh
rooms=${1:-20}
build_sanitised tidyrush-sim soak "$build/quality-soak.log"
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
