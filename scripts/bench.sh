#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_TESTS=OFF -DORVEX_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
# One benchmark that fails does not keep the others from running; the
# script fails at the end, naming it.
failed=()
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  "$program" || failed+=("$(basename "$program")")
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "Benchmarks that failed: ${failed[*]}" >&2
  exit 1
fi
