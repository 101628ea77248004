#!/usr/bin/env bash
# Runs the whole suite several times in a row while every core is kept busy, to shake out
# tests that depend on timing. Stops at the first failure and names the failed tests.
#
#   scripts/stress-tests.sh [ROUNDS] [extra ctest arguments...]    (ROUNDS defaults to 5)
#
# SANITIZE=1 builds and runs the sanitizer build (build-asan/). LOAD sets how many busy
# loops run (default: one per core, 0 for none), JOBS how many tests run at once (default:
# one per core). The busy loops are this script's own children and end with it, on
# success, failure or Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-5}
[ $# -gt 0 ] && shift
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
  echo "stress-tests: ROUNDS must be a positive whole number, not '$rounds'" >&2
  exit 2
fi

if [ "${SANITIZE:-0}" = 1 ]; then
  export BUILD_DIR=${BUILD_DIR:-build-asan}
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  export BUILD_DIR=${BUILD_DIR:-build}
fi
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
load=${LOAD:-$(nproc)}
jobs=${JOBS:-$(nproc)}

scripts/build.sh

busy=()
running=""
stop_load() {
  [ -n "$running" ] && kill "$running" 2>/dev/null || true
  if [ ${#busy[@]} -gt 0 ]; then
    kill "${busy[@]}" 2>/dev/null || true
    wait "${busy[@]}" 2>/dev/null || true
    busy=()
  fi
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for ((i = 0; i < load; ++i)); do
  (while :; do :; done) &
  busy+=($!)
done
echo "stress-tests: $rounds round(s) of the suite in $BUILD_DIR, $jobs at a time, $load busy loop(s)"

log="$BUILD_DIR/stress-tests.log"
for ((round = 1; round <= rounds; ++round)); do
  start=$SECONDS
  # In the background, so a signal to this script is handled at once, not after the round.
  ctest --test-dir "$BUILD_DIR" --output-on-failure --stop-on-failure -j "$jobs" --timeout 900 "$@" >"$log" 2>&1 &
  running=$!
  if wait "$running"; then
    running=""
    echo "round $round/$rounds: passed ($(grep -m1 -o '[0-9]*% tests passed.*' "$log" || echo 'no summary'), $((SECONDS - start)) s)"
    continue
  fi
  running=""
  echo "round $round/$rounds: FAILED after $((SECONDS - start)) s; the failed tests:"
  failed="$BUILD_DIR/Testing/Temporary/LastTestsFailed.log"
  if [ -s "$failed" ]; then sed 's/^[0-9]*:/  /' "$failed"; else echo "  (ctest named none; see the log)"; fi
  echo "--- the end of $log ---"
  tail -n 80 "$log"
  exit 1
done
echo "stress-tests: all $rounds round(s) passed"
