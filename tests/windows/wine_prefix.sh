#!/usr/bin/env bash
# Makes a wine prefix for the tests: a fresh Windows, and a font in it that
# holds every Vietnamese letter (Liberation Serif, metric twin of the offices'
# Times New Roman), so that windows and prints draw the same on every machine.
# Usage: tests/windows/wine_prefix.sh PREFIX
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
/usr/lib/wine/wineserver -w
cp /usr/share/fonts/truetype/liberation2/LiberationSerif-*.ttf "$prefix/drive_c/windows/Fonts/"
