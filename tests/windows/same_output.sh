#!/usr/bin/env bash
# The Windows build (run under wine, its workspace root given as a Windows
# path) and the Linux build give the same output, the same messages and the
# same exit status for the same commands on the demo workspace, and write the
# same files: spreadsheets and tables byte for byte, PDFs by the letters of each page.
# Usage: same_output.sh LINUX_CLI WINDOWS_CLI (WINEPREFIX from the environment)
set -uo pipefail
linux_cli=$1 windows_cli=$2
here=$(cd "$(dirname "$0")" && pwd)
wine=${WINE64:-/usr/lib/wine/wine64}
export WINEDEBUG=-all
work=$(mktemp -d "${TMPDIR:-/tmp}/th_same_output.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/linux" "$work/windows"
# Z:\tmp\...\windows: a drive letter and backslashes, as the offices write it.
windows_root=$("$wine" winepath.exe -w "$work/windows" 2>/dev/null | tr -d '\r')
case "$windows_root" in
  [A-Za-z]:\\*) ;;
  *) echo "no Windows path for $work/windows (winepath said '$windows_root')"; exit 1 ;;
esac

failures=0 compared=0
# Runs one command in both builds; their output, messages and status must
# agree. "ROOT\NAME" among the words is the file NAME in each build's root.
same() {
  local name=$1; shift
  local l_args=() w_args=() w
  for w in "$@"; do
    case "$w" in
      'ROOT\'*) l_args+=("$work/linux/${w#'ROOT\'}") w_args+=("$windows_root\\${w#'ROOT\'}") ;;
      *) l_args+=("$w") w_args+=("$w") ;;
    esac
  done
  "$linux_cli" --root "$work/linux" "${l_args[@]}" >"$work/l.out" 2>"$work/l.err"
  local ls=$?
  "$wine" "$windows_cli" --root "$windows_root" "${w_args[@]}" >"$work/w.out" 2>"$work/w.err"
  local ws=$?
  compared=$((compared + 1))
  if [ "$ls" != "$ws" ] || ! cmp -s "$work/l.out" "$work/w.out" || ! cmp -s "$work/l.err" "$work/w.err"; then
    failures=$((failures + 1))
    echo "DIFFERENT: $name (exit $ls on Linux, $ws on Windows)"
    diff "$work/l.out" "$work/w.out" | head -10
    # What each said on standard error, where the reason of a failure stands.
    diff "$work/l.err" "$work/w.err" | head -10
  else
    echo "same: $name ($(wc -l <"$work/l.out") lines, exit $ls)"
  fi
}

# Both lay out their own demo workspace; the password they print is random.
"$linux_cli" --root "$work/linux" init-demo >/dev/null || { echo "Linux init-demo failed"; exit 1; }
"$wine" "$windows_cli" --root "$windows_root" init-demo >"$work/w.out" 2>&1 ||
  { echo "Windows init-demo failed:"; cat "$work/w.out"; exit 1; }

# What the commands below write is compared too; init-demo's tables aside.
sleep 1
touch "$work/started"
same "select 01A 6/2009" select --form 01A --month 6 --year 2009
same "paths 01A" paths --form 01A
same "check 01A" check --form 01A
same "check 01B" check --form 01B
same "listing 01A" listing --form 01A
same "listing 01A duplicates" listing --form 01A --duplicates
same "totals 01A by article, .xls" totals --form 01A --by article --xls
same "totals 01A by chapter" totals --form 01A --by chapter
same "totals 01B by group" totals --form 01B --by group
same "unknown form" check --form 99

same "totals 01A by article, PDF" totals --form 01A --by article --pdf 'ROOT\totals.pdf'
same "blank 07, PDF" blank --form 07 --pdf 'ROOT\blank.pdf'

# Every file the runs wrote, the same in both; a PDF by its text. The log,
# the history and the password table (a random password's hash) are each
# machine's own.
while IFS= read -r -d '' file; do
  name=${file#"$work/linux/"}
  case "$name" in
    */tonghop.log | */LichSu.db* | */PassWord.dbf | tonghop.lock) continue ;;
  esac
  other=$(find "$work/windows" -ipath "$work/windows/$name" | head -1)
  compared=$((compared + 1))
  if [ -z "$other" ]; then
    failures=$((failures + 1))
    echo "DIFFERENT: $name (not written on Windows)"
  elif [[ "$name" == *.pdf ]]; then
    if cmp -s <("$here/pdf_letters.sh" "$file" 2>/dev/null) <("$here/pdf_letters.sh" "$other" 2>/dev/null)
    then
      echo "same: $name (text of $(pdfinfo "$file" 2>/dev/null | awk '/^Pages:/ { print $2 }') pages)"
    else
      failures=$((failures + 1))
      echo "DIFFERENT: $name (its text)"
    fi
  elif cmp -s "$file" "$other"; then
    echo "same: $name ($(stat -c %s "$file") bytes)"
  else
    failures=$((failures + 1))
    echo "DIFFERENT: $name"
  fi
done < <(find "$work/linux" -type f -newer "$work/started" -print0 | sort -z)

echo "$((compared - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
