#!/usr/bin/env bash
# Builds everything with the sanitizers on and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=build/test
# Shared build machines set ORVEX_JOBS to leave cores to others.
jobs="${ORVEX_JOBS:-$(nproc)}"
# Line tables only (-g1): sanitizer reports still name file and line, and the
# build takes a quarter less time.
# The benchmarks are built too (not run), so none is left behind unbuildable.
# The compiler cache keys on paths below this tree, so another clone of it
# reuses what this one compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DORVEX_SANITIZE=ON -DORVEX_BENCH=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$build" -j "$jobs"
bash scripts/start-cups.sh
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 300
