#!/usr/bin/env bash
# Makes a wine prefix for the tests: a fresh Windows, and in it a font that
# holds every Vietnamese letter, Liberation Serif, standing for the Times New
# Roman of the prints (wine has none; the two are metric twins), so that
# windows and prints draw the same on every machine.
# Usage: tests/windows/wine_prefix.sh PREFIX
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
/usr/lib/wine/wineserver -w
cp /usr/share/fonts/truetype/liberation2/LiberationSerif-*.ttf "$prefix/drive_c/windows/Fonts/"
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' \
  /d 'Liberation Serif' /f >/dev/null 2>&1
/usr/lib/wine/wineserver -w
