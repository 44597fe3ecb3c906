#!/usr/bin/env bash
# Writes WORK/sources.list with the deb lines of this machine's own apt sources
# turned into deb-src lines (both formats of apt), and an empty list state in
# WORK/lists: a private apt state for fetching Debian source packages that
# leaves the machine's apt configuration alone and names no archive of its own.
# Usage: cmake/apt-deb-src.sh WORK
set -euo pipefail
work=$1
mkdir -p "$work/lists/partial"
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
