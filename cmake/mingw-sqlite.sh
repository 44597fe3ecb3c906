#!/usr/bin/env bash
# Builds a static SQLite for the mingw-w64 cross build into PREFIX, from
# Debian's source package (sqlite3) of the version installed for Linux:
# Debian ships no SQLite for Windows. The archive is the one the machine's own
# apt sources name (cmake/apt-source.sh). The amalgamation (sqlite3.c) is made
# from the source tree by its own build (tclsh), then compiled for Windows.
# Usage: cmake/mingw-sqlite.sh WORK PREFIX
set -euo pipefail
work=$1 prefix=$2
[ -f "$prefix/lib/libsqlite3.a" ] && exit 0

version=$(dpkg-query -W -f='${Version}' libsqlite3-dev)
here=$(dirname "$0")
if ! "$here/apt-source.sh" "$work" "sqlite3=$version" --download-only &&
  ! "$here/apt-source.sh" "$work" sqlite3 --download-only; then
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
