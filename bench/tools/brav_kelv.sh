#!/usr/bin/env bash
# brav and kelv on a database of 10,000 persons, each timed as a whole
# program run (start included) against `cp` of the same file in the same run.
# Prints the median of each and the ratios. Usage:
#   bash bench/tools/brav_kelv.sh [build folder, default build/optimized] [runs, default 5]
# The build folder needs -DZUNTA_BENCH=ON (for bench/ten_thousand_persons).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(cd "${1:-build/optimized}" && pwd)"
runs="${2:-5}"
work="$(mktemp -d /tmp/zunta-brav-kelv-XXXXXX)"
trap 'rm -rf "$work"' EXIT

"$build/bench/ten_thousand_persons" "$work/pristine" >/dev/null
database=vr4-03.26
bytes=$(stat -c %s "$work/pristine/$database")

export ZUNTA_RESOURCE_DIR="$build/bin/resources"
export ZUNTA_KIT_TRANSCRIPT="$work/transcript.txt"
export ZUNTA_KIT_SCRIPT="$work/script.txt"
export QT_QPA_PLATFORM=offscreen

# A fresh folder as the fixture left it, outside the timing.
fresh() {
  rm -rf "$work/run"
  cp -a "$work/pristine" "$work/run"
  sync -f "$work/run/$database"
}

now() { date +%s%N; }

# Nanoseconds of one run of "$@" in the run folder.
timed() {
  local start end
  start=$(now)
  (cd "$work/run" && "$@" >/dev/null)
  end=$(now)
  echo $((end - start))
}

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

: >"$work/cp" ; : >"$work/brav" ; : >"$work/kelv"
for ((i = 0; i < runs; ++i)); do
  fresh
  timed cp "$database" copy.bin >>"$work/cp"
  fresh
  printf 'answer yes\nbutton 1002\n' >"$ZUNTA_KIT_SCRIPT"
  timed "$build/bin/brav" "$database" 01 >>"$work/brav"
  [ -f "$work/run/vr4-04.26" ] || { echo "brav built nothing:" >&2; cat "$ZUNTA_KIT_TRANSCRIPT" >&2; exit 1; }
  fresh
  printf 'button 1002\n' >"$ZUNTA_KIT_SCRIPT"
  timed "$build/bin/kelv" "$database" 01 >>"$work/kelv"
  grep -q 'scripted run failed' "$ZUNTA_KIT_TRANSCRIPT" && { cat "$ZUNTA_KIT_TRANSCRIPT" >&2; exit 1; }
done

cp_ns=$(median <"$work/cp")
brav_ns=$(median <"$work/brav")
kelv_ns=$(median <"$work/kelv")
awk -v b="$bytes" -v c="$cp_ns" -v br="$brav_ns" -v k="$kelv_ns" -v r="$runs" 'BEGIN {
  printf "10,000 persons, %d bytes, median of %d runs\n", b, r
  printf "cp    %8.1f ms\n", c / 1e6
  printf "brav  %8.1f ms  ratio %.1fx cp   target <= 5x %s\n", br / 1e6, br / c, br / c <= 5 ? "met" : "NOT met"
  printf "kelv  %8.1f ms  ratio %.1fx cp   target <= 6x %s\n", k / 1e6, k / c, k / c <= 6 ? "met" : "NOT met"
}'
