#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all.
set -euo pipefail
source "$(dirname "$0")/build_tree.sh"
build=build/bench
build_tree "$build" -DCMAKE_BUILD_TYPE=Release -DZUNTA_TESTS=OFF -DZUNTA_BENCH=ON
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] && "$b" "$@"
done
# Whole-program runs of brav and kelv against a plain copy of the same file.
bash bench/tools/brav_kelv.sh "$build"
# A whole payroll month stage by stage against a raw read of its records.
bash bench/month/month.sh "$build"
