#!/usr/bin/env bash
# Builds a static SQLite for the mingw-w64 cross build into PREFIX, from
# Debian's source package (sqlite3) of the version installed for Linux:
# Debian ships no SQLite for Windows. The archive is the one the machine's own
# apt sources name; apt-get source checks what it fetches against the signed
# source index, and a private apt state below WORK leaves the machine's apt
# configuration alone. The amalgamation (sqlite3.c) is made from the source
# tree by its own build (tclsh), then compiled for Windows.
# Usage: cmake/mingw-sqlite.sh WORK PREFIX
set -euo pipefail
work=$1 prefix=$2
[ -f "$prefix/lib/libsqlite3.a" ] && exit 0

mkdir -p "$work/lists/partial"
# The deb lines of the machine's sources, as deb-src lines (both formats of apt).
{
  { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?/deb-src /p'
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        types = uris = suites = comps = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/) types = substr($i, 7)
          else if ($i ~ /^URIs:/) uris = substr($i, 6)
          else if ($i ~ /^Suites:/) suites = substr($i, 8)
          else if ($i ~ /^Components:/) comps = substr($i, 12)
        }
        if (types !~ /deb/) next
        n = split(uris, u, " "); m = split(suites, s, " ")
        for (a = 1; a <= n; a++) for (b = 1; b <= m; b++) print "deb-src " u[a] " " s[b] " " comps
      }' "$f"
  done
} | sort -u >"$work/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$work/lists" -o "APT::Sandbox::User=root")
version=$(dpkg-query -W -f='${Version}' libsqlite3-dev)
if ! apt-get "${apt_opts[@]}" update -qq ||
  ! (cd "$work" && apt-get "${apt_opts[@]}" source -qq --download-only "sqlite3=$version" ||
    apt-get "${apt_opts[@]}" source -qq --download-only sqlite3); then
  echo "The Debian source package of sqlite3 could not be fetched (deb-src unreachable)." >&2
  echo "The Windows build needs SQLite; see README.md, 'Windows', for vcpkg." >&2
  exit 1
fi
(cd "$work" && dpkg-source -x --skip-patches ./*.dsc src >"$work/unpack.log" 2>&1) ||
  { tail -20 "$work/unpack.log" >&2; exit 1; }
cd "$work/src"
# The amalgamation, made natively: its generators run on this machine.
mkdir -p "$work/native" && cd "$work/native"
"$work/src/configure" --disable-tcl >"$work/configure.log" 2>&1 ||
  { tail -20 "$work/configure.log" >&2; exit 1; }
make sqlite3.c >"$work/make.log" 2>&1 || { tail -20 "$work/make.log" >&2; exit 1; }
mkdir -p "$prefix/lib" "$prefix/include"
x86_64-w64-mingw32-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION \
  -c sqlite3.c -o "$work/sqlite3.o"
x86_64-w64-mingw32-ar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp sqlite3.h "$prefix/include/"
