#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUNTA_TESTS=OFF -DZUNTA_BENCH=ON
cmake --build "$build"
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] && "$b" "$@"
done
# Whole-program runs of brav and kelv against a plain copy of the same file.
bash bench/tools/brav_kelv.sh "$build"
# A whole payroll month stage by stage against a raw read of its records.
bash bench/month/month.sh "$build"
