#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/). SANITIZE=1 adds ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
args=(-G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo})
# Both settings every time, so a build folder once configured the other way follows suit.
if [ "${SANITIZE:-0}" = 1 ]; then
  args+=(-DBLOCKSHELF_SANITIZE=ON -DBLOCKSHELF_BENCH=OFF)
else
  args+=(-DBLOCKSHELF_SANITIZE=OFF -DBLOCKSHELF_BENCH=ON)
fi
cmake -S . -B "$BUILD_DIR" "${args[@]}" >/dev/null
ninja -C "$BUILD_DIR" ${NINJA_ARGS:-}
