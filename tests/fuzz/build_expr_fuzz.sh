#!/bin/sh
# Builds the rule-expression fuzz target with clang, libFuzzer, ASan and UBSan
# (outside the CMake build): tests/fuzz/build_expr_fuzz.sh [OUTDIR]
# Run: OUTDIR/expr_fuzz -dict=tests/fuzz/expr.dict CORPUS_DIR tests/fuzz/expr_seeds
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/fuzz}
mkdir -p "$out"
clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" \
  "$root"/src/platform/expr/*.cpp "$root"/src/platform/dbf/*.cpp "$root"/src/platform/files/*.cpp \
  "$root"/src/platform/text/*.cpp \
  "$root/tests/fuzz/expr_fuzz.cpp" -o "$out/expr_fuzz"
echo "$out/expr_fuzz"
