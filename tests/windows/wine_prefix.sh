#!/usr/bin/env bash
# Makes a wine prefix for the tests: a fresh Windows, and in it a font that
# holds every Vietnamese letter, Liberation Serif, which the prints take for
# Times New Roman (wine has none; the two are metric twins), so that windows
# and prints draw the same on every machine.
# Usage: tests/windows/wine_prefix.sh PREFIX
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
/usr/lib/wine/wineserver -w
# Each face registered as Windows registers an installed font, else only
# the regular one is seen and bold is drawn from it.
for face in Regular:'' Bold:' Bold' Italic:' Italic' BoldItalic:' Bold Italic'; do
  file=LiberationSerif-${face%%:*}.ttf
  cp "/usr/share/fonts/truetype/liberation2/$file" "$prefix/drive_c/windows/Fonts/"
  /usr/lib/wine/wine64 reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
    /v "Liberation Serif${face#*:} (TrueType)" /d "$file" /f >/dev/null 2>&1
done
/usr/lib/wine/wineserver -w
