#!/usr/bin/env bash
# Builds Qt for the mingw-w64 cross build, once per machine, from Debian's
# source package of exactly the qt6-base installed for Linux, whose tools
# (moc, rcc, uic) the cross build then runs: the target Qt and the host tools
# must be one version. Shared, release; the modules the program uses (Core,
# Gui, Widgets, PrintSupport, Test), the windows platform plugin, the image
# and font libraries bundled, nothing that would need a Windows library
# Debian does not ship. Debian's source lacks the Wintab headers, so tablet
# events are off.
# Installs into CACHE (default ~/.cache/tonghop/qt-mingw-VERSION), marks it
# complete and removes its build folder; with the mark present it does
# nothing. Prints the install prefix.
# Usage: cmake/mingw-qt.sh [CACHE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
prefix=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/tonghop/qt-mingw-$version}
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
work="$prefix.build"
rm -rf "$work" "$prefix"
mkdir -p "$work"
log="$work/build.log"
fail() { echo "$1 (log: $log)" >&2; tail -30 "$log" >&2; exit 1; }

echo "Building Qt $version for Windows into $prefix (once per machine)" >&2
"$here/apt-source.sh" "$work" "qt6-base=$version" >"$log" 2>&1 ||
  fail "The source package qt6-base=$version could not be fetched."
src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
start=$SECONDS
(cd "$work" && mkdir build && cd build &&
  "$src/configure" -prefix "$prefix" -qt-host-path /usr \
    -release -shared -opensource -confirm-license -nomake examples -nomake tests \
    -no-opengl -no-dbus -no-pkg-config -no-icu -no-zstd -no-sql-sqlite -no-feature-sql \
    -no-feature-network -no-feature-tabletevent \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake") >>"$log" 2>&1 ||
  fail "Configuring Qt for Windows failed."
echo "configured in $((SECONDS - start)) s" >&2
start=$SECONDS
cmake --build "$work/build" -j"${JOBS:-$(nproc)}" >>"$log" 2>&1 || fail "Building Qt for Windows failed."
cmake --install "$work/build" >>"$log" 2>&1 || fail "Installing Qt for Windows failed."
echo "built in $((SECONDS - start)) s, $(du -sh "$prefix" | cut -f1) installed" >&2
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
