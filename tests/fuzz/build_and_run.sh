#!/usr/bin/env bash
# Builds the table reader's fuzz target with clang (libFuzzer, ASan, UBSan)
# outside the CMake build and runs it: tests/fuzz/build_and_run.sh [SECONDS]
# (600 by default). The corpus lives in build-fuzz/corpus and grows run by run.
set -euo pipefail
cd "$(dirname "$0")/../.."
secs=${1:-600}
out=build-fuzz
mkdir -p "$out/corpus" "$out/artifacts"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc tests/fuzz/dbf_read_fuzz.cpp src/platform/dbf/*.cpp -o "$out/dbf_read_fuzz"

# Seeds: small tables of every variant, written by an independent writer.
if [ -z "$(ls -A "$out/corpus")" ] && /usr/bin/python3 -c 'import dbf' 2>/dev/null; then
  /usr/bin/python3 - "$out/corpus" <<'PY'
import sys, os, dbf
d = sys.argv[1]
layouts = {'db3': 'dv C(3); dl C(5); c1 N(6,0); tien N(8,2); ngay D; co L',
           'vfp': 'dv C(3); so I; tien B; gia Y; luc T; ten C(4) null; c1 N(6,0)'}
for name, layout in layouts.items():
    kind = 'vfp' if name == 'vfp' else 'db3'
    t = dbf.Table(os.path.join(d, name + '.dbf'), layout, dbf_type=kind)
    t.open(dbf.READ_WRITE)
    for i in range(3):
        t.append()
    t.close()
PY
fi
printf '\x03\x7d\x01\x01\x01\x00\x00\x00\x41\x00\x05\x00' > "$out/corpus/tiny"
"$out/dbf_read_fuzz" -max_total_time="$secs" -max_len=8192 -artifact_prefix="$out/artifacts/" \
  -print_final_stats=1 "$out/corpus"
