#!/usr/bin/env bash
# Starts the local CUPS scheduler when it is not running, so the printing
# tests can send a job through a real print queue. cupsd needs no systemd: run
# as root, it puts itself in the background. Without root or cupsd the CUPS
# tests skip and say why.
set -uo pipefail

running() { lpstat -r 2>/dev/null | grep -qx "scheduler is running"; }

running && exit 0
if [ "$(id -u)" -ne 0 ] || [ ! -x /usr/sbin/cupsd ]; then
  echo "start-cups: cannot start cupsd here (needs root and the cups package); CUPS tests will skip" >&2
  exit 0
fi
mkdir -p /run/cups
/usr/sbin/cupsd || echo "start-cups: cupsd did not start" >&2
for _ in $(seq 50); do
  running && exit 0
  sleep 0.2
done
echo "start-cups: cupsd is not answering; CUPS tests will skip" >&2
exit 0
