#!/usr/bin/env bash
# Builds the random player with the address and undefined-behaviour
# sanitisers and lets it play the game for a bounded time on fixed seeds.
# Prints one line per seed; the exit status is non-zero on any failure.
#
#   tools/quality/run-monkey.sh [SECONDS_PER_SEED] [SEED...]   (default: 110 s, seed 1)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/quality/sanitised-build.sh
seconds=${1:-110}
shift || true
seeds=("$@")
((${#seeds[@]})) || seeds=(1)
build_sanitised tidyrush-monkey monkey "$build/quality-monkey.log"
status=0
for seed in "${seeds[@]}"; do
  out=$build/quality-monkey-$seed.out
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$build/apps/monkey/tidyrush-monkey" --seconds "$seconds" --seed "$seed" >"$out" 2>&1; then
    tail -n 1 "$out"
  else
    cat "$out"
    echo "monkey: FAILED on seed $seed"
    status=1
  fi
done
exit "$status"
