#!/usr/bin/env bash
# Sets up the demo's receipt printer: the CUPS queue "orvex-demo", a PDF
# printer (Debian's cups-pdf) whose paper is an 80 mm roll, writing every
# receipt and report as a PDF file into build/demo-prints/. It is not made
# the default queue. Safe to run again. The till gives each receipt's page
# size with its job, so a receipt comes out as long as it is, from the top
# of its page, and a short slip is not turned.
#
#   bash scripts/demo-printer.sh [QUEUE PRINTS_FOLDER]
#
# (another queue and folder are for the tests of the queue).
set -euo pipefail
cd "$(dirname "$0")/.."

queue="${1:-orvex-demo}"
prints="${2:-$PWD/build/demo-prints}"
ppd_source=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
ppd="$prints/../$queue.ppd"
# cups-pdf reads /etc/cups/cups-pdf-NAME.conf for a queue whose device is
# cups-pdf:/NAME: these settings are this queue's alone, not every PDF
# queue's of the machine.
config="/etc/cups/cups-pdf-$queue.conf"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

bash scripts/start-cups.sh
if ! lpstat -r 2>/dev/null | grep -qx "scheduler is running"; then
  echo "demo-printer: no CUPS scheduler runs here; the demo's receipts will not print" >&2
  exit 0
fi
if [ ! -r "$ppd_source" ]; then
  echo "demo-printer: cups-pdf is not installed ($ppd_source); the demo's receipts will not print" >&2
  exit 0
fi

mkdir -p "$prints"
chmod 700 "$prints"

# cups-pdf's own settings for this queue: where the files go, each named by
# its job's number so none is overwritten.
wanted_config="Out $prints
Label 2
TitlePref 1
"
if [ "$(cat "$config" 2>/dev/null)" != "$(printf '%s' "$wanted_config")" ]; then
  printf '%s' "$wanted_config" | $sudo tee "$config" >/dev/null
fi

# The PDF printer's description with one more paper, an 80 mm roll (1 m
# long, printable 72 mm wide), as its default.
sed -e 's/^\*DefaultPageSize: .*/*DefaultPageSize: Roll80/' \
    -e 's/^\*DefaultPageRegion: .*/*DefaultPageRegion: Roll80/' \
    -e 's/^\*DefaultImageableArea: .*/*DefaultImageableArea: Roll80/' \
    -e 's/^\*DefaultPaperDimension: .*/*DefaultPaperDimension: Roll80/' \
    -e '/^\*PageSize A4\//a *PageSize Roll80/80 mm roll: "<</PageSize[227 2835]/ImagingBBox null>>setpagedevice"' \
    -e '/^\*PageRegion A4\//a *PageRegion Roll80/80 mm roll: "<</PageSize[227 2835]/ImagingBBox null>>setpagedevice"' \
    -e '/^\*ImageableArea A4\//a *ImageableArea Roll80/80 mm roll: "11 0 216 2835"' \
    -e '/^\*PaperDimension A4\//a *PaperDimension Roll80/80 mm roll: "227 2835"' \
    "$ppd_source" > "$ppd"

if ! lpstat -v "$queue" 2>/dev/null | grep -q "cups-pdf:/$queue"; then
  $sudo lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -D "orvex demo receipt printer (PDF files)" 2>/dev/null
  echo "demo-printer: the queue $queue prints into $prints"
fi
