#!/usr/bin/env bash
# scripts/run.sh on a data directory that is not there yet: the folder it
# makes is the till's user's alone (0700), whatever the umask, and one that
# is already there keeps its permissions. It builds on as many cores as
# ORVEX_JOBS says (all of them without it). Runs a copy of run.sh with the
# setup, the build and the till stubbed, so nothing is installed or built.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/scripts" "$work/tree/build/release/programs" "$work/bin"
cp "$source_dir/scripts/run.sh" "$work/tree/scripts/run.sh"
printf '#!/usr/bin/env bash\nexit 0\n' > "$work/tree/scripts/setup.sh"
# The cmake stub keeps the build's arguments.
printf '#!/usr/bin/env bash\nif [ "$1" = "--build" ]; then echo "$*" > "%s/build-args"; fi\n' "$work" > "$work/bin/cmake"
# The till stub says the mode of the data directory it was given.
printf '#!/usr/bin/env bash\nstat -c %%a "$2"\n' > "$work/tree/build/release/programs/orvex"
chmod +x "$work/bin/cmake" "$work/tree/build/release/programs/orvex"

run() { (umask 022 && PATH="$work/bin:$PATH" bash "$work/tree/scripts/run.sh" "$@"); }

new_mode="$(run "$work/shop/data")"
if [ "$new_mode" != "700" ]; then
  echo "a new data directory was made with mode $new_mode, not 700" >&2
  exit 1
fi
mkdir -m 755 "$work/old"
old_mode="$(run "$work/old")"
if [ "$old_mode" != "755" ]; then
  echo "a data directory already there changed to mode $old_mode" >&2
  exit 1
fi
for jobs in 2 ""; do
  ORVEX_JOBS="$jobs" run "$work/old" >/dev/null
  wanted="-j ${jobs:-$(nproc)} "
  if [[ "$(cat "$work/build-args")" != *"$wanted"* ]]; then
    echo "ORVEX_JOBS=$jobs built with: $(cat "$work/build-args")" >&2
    exit 1
  fi
done
echo "passed"
