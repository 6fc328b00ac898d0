# Sourced by the quality scripts: builds one target of the simulator tree with
# the address and undefined-behaviour sanitisers into $QUALITY_ASAN_BUILD.
#
#   build_sanitised TARGET LABEL LOG   (on failure: the log's tail, "LABEL: FAILED to build", exit 1)
build=${QUALITY_ASAN_BUILD:-build/h-quality-asan}

build_sanitised() {
  local target=$1 label=$2 log=$3
  mkdir -p "$build"
  : >"$log"
  if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDY_SANITIZE=ON -DTIDY_BUILD_BENCH=OFF &&
         cmake --build "$build" --target "$target" -j"$(nproc)"; } >>"$log" 2>&1; then
    tail -n 40 "$log"
    echo "$label: FAILED to build (see $log)"
    exit 1
  fi
}
