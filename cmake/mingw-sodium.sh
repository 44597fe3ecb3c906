#!/usr/bin/env bash
# Builds libsodium for the mingw-w64 cross build into PREFIX, from Debian's
# source package of the version installed for Linux: Debian ships no
# libsodium for Windows. cmake/apt-source.sh fetches it through a private apt
# state below WORK.
# Usage: cmake/mingw-sodium.sh WORK PREFIX
set -euo pipefail
work=$1 prefix=$2
[ -f "$prefix/lib/libsodium.a" ] && exit 0

if ! "$(dirname "$0")/apt-source.sh" "$work" libsodium; then
  echo "The Windows build needs libsodium; see README.md, 'Windows', for vcpkg." >&2
  exit 1
fi
src=$(find "$work" -maxdepth 1 -type d -name 'libsodium-*' | head -1)
cd "$src"
# Debian's package is built after autoreconf, as its source holds no configure.
autoreconf -fi >"$work/autoreconf.log" 2>&1 || { tail -20 "$work/autoreconf.log" >&2; exit 1; }
./configure --host=x86_64-w64-mingw32 --prefix="$prefix" --disable-shared --enable-static \
  --disable-dependency-tracking CC=x86_64-w64-mingw32-gcc-posix >"$work/configure.log" 2>&1 ||
  { tail -20 "$work/configure.log" >&2; exit 1; }
make -j"${JOBS:-$(nproc)}" >"$work/make.log" 2>&1 || { tail -20 "$work/make.log" >&2; exit 1; }
make install >>"$work/make.log" 2>&1
