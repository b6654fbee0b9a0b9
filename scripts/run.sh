#!/usr/bin/env bash
# Builds the till and starts it on a demo data directory (or the one given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target orvex

data_dir="${1:-$PWD/build/demo-data}"
mkdir -p "$data_dir"
exec "$build/programs/orvex" --data-dir "$data_dir"
