#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all.
set -euo pipefail
source "$(dirname "$0")/build_tree.sh"
build=build/bench
build_tree "$build" -DCMAKE_BUILD_TYPE=Release -DZUNTA_TESTS=OFF -DZUNTA_BENCH=ON
# Each on one processor, its repetitions interleaved with the others': the
# processors of a virtual machine run at unequal speeds that change over
# minutes, and a benchmark and its reference must meet the same ones.
cpu="$(taskset -pc $$ | sed 's/.*: *//; s/[,-].*//')"
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] && taskset -c "$cpu" "$b" --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true "$@"
done
# Whole-program runs of brav and kelv against a plain copy of the same file.
bash bench/tools/brav_kelv.sh "$build"
# A whole payroll month stage by stage against a raw read of its records.
bash bench/month/month.sh "$build"
