#!/usr/bin/env bash
# Draws one cash receipt through the Qt print backend as PDF and turns it
# into docs/receipt.png for the README. Run after a build of build/test.
set -euo pipefail
cd "$(dirname "$0")/.."
pdf=$(mktemp --suffix=.pdf)
trap 'rm -f "$pdf"' EXIT
QT_QPA_PLATFORM=offscreen ORVEX_RECEIPT_PDF="$pdf" \
  build/test/tests/test_printing_qt --gtest_filter='ReceiptPdfTest.*' >/dev/null
mkdir -p docs
pdftoppm -png -r 150 -singlefile "$pdf" docs/receipt
