#!/usr/bin/env bash
# Installs what building, running and testing the till needs on Debian 12;
# with --till only what building and running it needs (no test readers).
# Safe to run again: it installs only what is missing, without questions.
set -euo pipefail
cd "$(dirname "$0")/.."

# What building and running the till needs.
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6printsupport6 libgl-dev
  libsqlite3-dev libcups2-dev libsodium-dev
  # The previous version's database (an Access file) is read through mdbtools.
  mdbtools-dev
  fonts-liberation2 cups cups-client cups-bsd
  printer-driver-cups-pdf
  # The demo's PDF prints are read as pictures with pdftoppm.
  poppler-utils
)
# What only the tests and benchmarks need (scripts/run.sh passes --till).
tests=true
[ "${1:-}" = "--till" ] && tests=false
if $tests; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    # Rebuilds of the tests reuse what an earlier build of the same sources compiled.
    ccache
    # Links the large sanitized test programs several times faster.
    lld
    # Readers of other projects that the tests read our labels and Access
    # files with.
    mdbtools zbar-tools zint
  )
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
# Node and npm may come from another source than Debian's packages, whose
# npm then conflicts: what counts is that the commands are there.
if $tests; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
fi

# The readers of other projects from npm (the ZPL renderer, the Access
# database reader), pinned by tests/readers/package-lock.json, into
# build/readers. Without the registry their tests say they skipped.
readers=build/readers
$tests || exit 0
if [ ! -f "$readers/node_modules/zpl-renderer-js/package.json" ] \
   || ! cmp -s tests/readers/package-lock.json "$readers/package-lock.json"; then
  mkdir -p "$readers"
  cp tests/readers/package.json tests/readers/package-lock.json "$readers/"
  (cd "$readers" && npm ci --no-audit --no-fund --loglevel=error --fetch-retries=1 --fetch-timeout=60000 </dev/null) \
    || echo "setup: the npm readers could not be installed; their tests will be skipped" >&2
fi
