#!/usr/bin/env bash
# What two prints of one report must share, page by page: the letters of
# each page with their counts. Not the text as pdftotext strings it together,
# which under wine differs in ways a print does not: wine draws bold from the
# regular face, wider, so that pdftotext reads a gap inside a word, and
# positions a hair apart change the order it reads a table's header cells in.
# Usage: pdf_letters.sh FILE.pdf
set -euo pipefail
pages=$(pdfinfo "$1" | awk '/^Pages:/ { print $2 }')
for ((p = 1; p <= pages; p++)); do
  echo "== page $p"
  pdftotext -f "$p" -l "$p" "$1" - | tr -d '[:space:]' | grep -o . | sort | uniq -c
done
