#!/usr/bin/env bash
# The setup program on a fresh Windows (a new wine prefix, on the X display
# of the caller): a silent install with the demo's data lays out the program
# folder, the Start-menu entry, the uninstaller's entry and C:\huyen; the
# installed programs start from their folder, the window program shows its
# main window and its self-test print reads back as the Linux one's; a second
# install over an office's tree leaves every data file, rule table and
# password byte-identical; the uninstaller removes the program and leaves
# C:\huyen. Wine exits 0 even when a program fails to start, so every step is
# judged by what it left.
# Usage: installer.sh SETUP_EXE LINUX_TONGHOP [SCREENSHOT_DIR]
set -uo pipefail
setup=$1 linux_tonghop=$2 shots=${3:-}
[ -n "$shots" ] && mkdir -p "$shots"
here=$(cd "$(dirname "$0")" && pwd)
wine=${WINE64:-/usr/lib/wine/wine64}
work=$(mktemp -d "${TMPDIR:-/tmp}/th_installer.XXXXXX")
export WINEPREFIX=$work/wine WINEDEBUG=-all
trap "/usr/lib/wine/wineserver -k 2>/dev/null; [ -n \"${KEEP:-}\" ] || rm -rf \"$work\"" EXIT

passed=0 failed=0
check() {  # check NAME COMMAND...: one verdict line
  local name=$1; shift
  if "$@"; then
    passed=$((passed + 1)); echo "ok: $name"
  else
    failed=$((failed + 1)); echo "FAILED: $name"
  fi
}
not() { ! "$@"; }
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

"$here/wine_prefix.sh" "$WINEPREFIX" || { echo "no wine prefix"; failed=1; finish; }
drive=$WINEPREFIX/drive_c
program="$drive/Program Files/tonghop"
tree=$drive/huyen
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\tonghop'
in_wine() { "$wine" "$@"; /usr/lib/wine/wineserver -w; }
registered() { "$wine" reg query "$key" /v UninstallString >/dev/null 2>&1; }
# The files an office keeps, with their checksums, below the tree.
kept_sums() {
  (cd "$tree" && find . -type f ! -iname '*.log' ! -path './K362_09/Reports/*' \
    ! -path './K362_09/Help/*' -print0 | sort -z | xargs -0 md5sum)
}

in_wine "$setup" /S /DEMO
check "the program folder holds both programs, Qt and its platform" \
  test -f "$program/tonghop.exe" -a -f "$program/tonghop-cli.exe" -a -f "$program/Qt6Widgets.dll" \
  -a -f "$program/platforms/qwindows.dll" -a -f "$program/uninstall.exe"
check "the delivered files are beside the programs" test -f "$program/workspace/Help/help.hlp"
check "a Start-menu entry" test -f "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/tonghop.lnk"
check "an entry in Add/Remove Programs" registered
check "C:\\huyen is laid out with the demo's data" \
  test -f "$tree/K362_09/SysData/PassWord.dbf" -a -f "$tree/K362_09/Reports/B1A_DL.html" \
  -a -n "$(find "$tree/B01A_09/Data" -type f 2>/dev/null)"

version=$("$wine" "$program/tonghop-cli.exe" --version 2>&1 | tr -d '\r')
check "the installed tonghop-cli.exe starts ($version)" test "${version#tonghop-cli }" != "$version"
quiet() { "$@" >/dev/null 2>&1; }
check "the installed tonghop-cli.exe reads the tree" \
  quiet "$wine" "$program/tonghop-cli.exe" --root 'C:\huyen' select --form 01A --month 6 --year 2009

# The window program as an office starts it: its main window on the screen.
"$wine" "$program/tonghop.exe" >/dev/null 2>&1 &
sleep 8
import -window root "$work/main.png" 2>/dev/null
/usr/lib/wine/wineserver -k; wait
spread=$(convert "$work/main.png" -colorspace Gray -format '%[fx:standard_deviation]' info: 2>/dev/null)
check "tonghop.exe shows its main window (grey spread ${spread:-none})" \
  awk -v s="${spread:-0}" 'BEGIN { exit !(s > 0.05) }'
[ -n "$shots" ] && cp "$work/main.png" "$shots/installed-main-window.png"

# Its self-test prints what the Linux window program prints.
in_wine "$program/tonghop.exe" --print-test 'C:\print-test.pdf'
mkdir -p "$work/linux"
cp -r "$tree" "$work/linux/huyen"
QT_QPA_PLATFORM=offscreen "$linux_tonghop" --root "$work/linux/huyen" \
  --print-test "$work/linux.pdf" >/dev/null 2>&1
check "the self-test wrote its PDF" test -s "$drive/print-test.pdf"
"$here/pdf_letters.sh" "$drive/print-test.pdf" >"$work/windows.txt" 2>/dev/null
"$here/pdf_letters.sh" "$work/linux.pdf" >"$work/linux.txt" 2>/dev/null
check "its text is the Linux print's ($(grep -c '^== page' "$work/linux.txt") pages)" \
  test -s "$work/linux.txt" -a "$(cat "$work/linux.txt")" = "$(cat "$work/windows.txt")"

# An office's tree: keyed records, an edited rule table, its own password.
for f in "$(find "$tree/B01A_09/Data" -type f | head -1)" "$tree/K362_09/SysData/QT1A.dbf" \
  "$tree/K362_09/SysData/PassWord.dbf" "$tree/K362_09/SysData/User.dbf"; do
  printf 'kept by the office' >>"$f"
done
kept_sums >"$work/before.sums"
in_wine "$setup" /S
kept_sums >"$work/after.sums"
check "a second install keeps every data file, rule and password ($(wc -l <"$work/before.sums") files)" \
  cmp -s "$work/before.sums" "$work/after.sums"
check "and still has its program" test -f "$program/tonghop.exe"

in_wine "$program/uninstall.exe" /S
sleep 2
/usr/lib/wine/wineserver -w
check "the uninstaller removes the program folder" test ! -e "$program"
check "and its entries" test ! -e "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/tonghop.lnk"
check "and its Add/Remove Programs entry" not registered
check "and leaves C:\\huyen as it was" bash -c "cd '$tree' && md5sum --quiet -c '$work/after.sums'"
finish
