#!/usr/bin/env bash
# Fuzzes the targets of tests/fuzz for SECONDS each, all at once, with
# libFuzzer, ASan and UBSan (clang): tests/fuzz/fuzz.sh [SECONDS [TARGET...]]
# (60 s by default; every target when none is named). Each target starts
# from its seed corpus and grows its own corpus in build-fuzz/corpus/<target>;
# what it finds goes to build-fuzz/findings/<target>/. Exits 1 when anything
# was found.
set -euo pipefail
cd "$(dirname "$0")/../.."
secs=${1:-60}
out=$PWD/build-fuzz
targets=("${@:2}")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$f" _fuzz.cpp)")
  done
fi
for name in "${targets[@]}"; do
  [ -f "tests/fuzz/${name}_fuzz.cpp" ] || { echo "no fuzz target $name" >&2; exit 2; }
done

CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTONGHOP_FUZZ=ON -DTONGHOP_GUI=OFF -DTONGHOP_QT=OFF -DTONGHOP_BENCH=OFF >/dev/null
cmake --build "$out" -j"${JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzz}"

dictionary() {
  case "$1" in
    expr) echo tests/fuzz/expr.dict ;;
    cli_parse) echo tests/fuzz/cli_parse.dict ;;
    *) echo tests/fuzz/tables.dict ;;
  esac
}

pids=()
for name in "${targets[@]}"; do
  mkdir -p "$out/corpus/$name" "$out/findings/$name"
  "$out/tests/fuzz/${name}_fuzz" -max_total_time="$secs" -timeout=10 -print_final_stats=1 \
    -dict="$(dictionary "$name")" -artifact_prefix="$out/findings/$name/" \
    "$out/corpus/$name" "tests/fuzz/seeds/$name" >"$out/$name.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

found=0
for name in "${targets[@]}"; do
  log=$out/$name.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || true)
  findings=$(find "$out/findings/$name" -type f | wc -l)
  found=$((found + findings))
  echo "$name: ${runs:-?} executions, ${cov:-no coverage line}, corpus $(ls "$out/corpus/$name" | wc -l) inputs, findings $findings"
  find "$out/findings/$name" -type f -printf '  %p\n'
  [ -n "$runs" ] || { echo "  no final statistics: see $log"; found=$((found + 1)); }
done
[ "$found" -eq 0 ]
