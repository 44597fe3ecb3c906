#!/usr/bin/env bash
# Fetches a Debian source package into WORK through a private apt state: the
# deb-src entries are the machine's own apt sources (deb822 files in
# sources.list.d and the one-line lists) read as source entries, so the
# archive is whichever this machine already trusts, its keys included, and the
# machine's apt configuration and lists stay untouched. apt-get source checks
# what it fetches against the signed source index. Further OPTIONs go to
# apt-get source (--download-only to unpack it oneself).
# Usage: cmake/apt-source.sh WORK PACKAGE[=VERSION] [OPTION...]
set -euo pipefail
work=$1 package=$2
shift 2
etc=/etc/apt
mkdir -p "$work/lists/partial" "$work/sources.list.d"
: >"$work/sources.list"
shopt -s nullglob
for f in "$etc"/sources.list.d/*.sources; do
  # Every stanza of type deb becomes the same stanza of type deb-src.
  sed -E 's/^Types:.*/Types: deb-src/I' "$f" >"$work/sources.list.d/$(basename "$f")"
done
for f in "$etc"/sources.list "$etc"/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >>"$work/sources.list"
done
if [ ! -s "$work/sources.list" ] && [ -z "$(ls "$work/sources.list.d")" ]; then
  echo "No apt sources found in $etc to fetch the source package $package from." >&2
  exit 1
fi
apt_opts=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/sources.list.d"
  -o "Dir::State::Lists=$work/lists" -o "APT::Sandbox::User=root")
if ! apt-get "${apt_opts[@]}" update -qq ||
  ! (cd "$work" && apt-get "${apt_opts[@]}" source -qq "$@" "$package"); then
  echo "The Debian source package $package could not be fetched (deb-src unreachable)." >&2
  exit 1
fi
