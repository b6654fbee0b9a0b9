#!/usr/bin/env bash
# Installs what building, running and testing the till needs on Debian 12.
# Safe to run again: it installs only what is missing, without questions.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  # Rebuilds of the tests reuse what an earlier build of the same sources compiled.
  ccache
  qt6-base-dev libqt6printsupport6 libgl-dev
  libsqlite3-dev libcups2-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The previous version's database (an Access file) is read through mdbtools.
  mdbtools-dev mdbtools
  fonts-liberation2 cups cups-client cups-bsd
  printer-driver-cups-pdf
  # The demo queue's test reads the PDF it printed back.
  poppler-utils
  # Readers of other projects that the label tests read our labels with.
  zbar-tools zint
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
# Node and npm may come from another source than Debian's packages, whose
# npm then conflicts: what counts is that the commands are there.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)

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
if [ ! -f "$readers/node_modules/zpl-renderer-js/package.json" ] \
   || ! cmp -s tests/readers/package-lock.json "$readers/package-lock.json"; then
  mkdir -p "$readers"
  cp tests/readers/package.json tests/readers/package-lock.json "$readers/"
  (cd "$readers" && npm ci --no-audit --no-fund --loglevel=error --fetch-retries=1 --fetch-timeout=60000 </dev/null) \
    || echo "setup: the npm readers could not be installed; their tests will be skipped" >&2
fi
