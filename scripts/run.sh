#!/usr/bin/env bash
# Builds the till and the maintenance program side by side and starts the
# till on a demo data directory (or the one given).
#
#   bash scripts/run.sh [DATA_DIR]          the till, orvex
#   bash scripts/run.sh fenmar [DATA_DIR]   the maintenance program, fenmar
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --till

program=orvex
if [ "${1:-}" = "fenmar" ]; then
  program=fenmar
  shift
fi

build=build/release
# Shared build machines set ORVEX_JOBS to leave cores to others.
jobs="${ORVEX_JOBS:-$(nproc)}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target orvex fenmar orvex-demo-data

demo_dir="$PWD/build/demo-data"
data_dir="${1:-$demo_dir}"
# The demo shop is made once; after that the till keeps its sales in it.
if [ "$data_dir" = "$demo_dir" ] && [ ! -e "$demo_dir/veldo.mdb" ] && [ ! -e "$demo_dir/media.mdb" ]; then
  "$build/tools/orvex-demo-data" "$demo_dir"
fi
# The demo prints its receipts and reports as PDF files in build/demo-prints.
if [ "$data_dir" = "$demo_dir" ]; then
  bash scripts/demo-printer.sh
fi
# A new data directory (and any folder made on the way to it) is the till's
# user's alone: it will hold the clerks' password hashes, and the backups
# go beside it.
(umask 077 && mkdir -p "$data_dir")
exec "$build/programs/$program" --data-dir "$data_dir"
