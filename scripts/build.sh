#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/, or build-asan/ with SANITIZE=1,
# which adds ASan and UBSan: the two builds never reconfigure each other's folder).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${SANITIZE:-0}" = 1 ]; then
  BUILD_DIR=${BUILD_DIR:-build-asan}
else
  BUILD_DIR=${BUILD_DIR:-build}
fi
args=(-G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo})
# Both settings every time, so a build folder once configured the other way follows suit.
if [ "${SANITIZE:-0}" = 1 ]; then
  args+=(-DBLOCKSHELF_SANITIZE=ON -DBLOCKSHELF_BENCH=OFF)
else
  args+=(-DBLOCKSHELF_SANITIZE=OFF -DBLOCKSHELF_BENCH=ON)
fi
cmake -S . -B "$BUILD_DIR" "${args[@]}" >/dev/null
ninja -C "$BUILD_DIR" ${NINJA_ARGS:-}
