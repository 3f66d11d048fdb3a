#!/usr/bin/env bash
# A whole payroll month, stage by stage: saving every person in tilo and in
# mesk, the payroll sheet, the payslips, the bank file, the NOI file and
# declaration 6, each run as the user runs it (the real program, driven by a
# script file instead of a window, one process per stage, on a fresh copy of
# the month), with the processor time it used (user and system) and its
# peak memory. The reference is a raw pread of every 512-byte record of the
# same database, by the processor time of the reads, run just before each
# stage on the same processor: each stage is the median of its multiples of
# the raw read beside it, and the sum of those medians is judged. The
# processors of a virtual machine do not all run at one speed, nor each at
# the same speed all the time (they share their host's cores with other
# work), so everything runs on one processor, the one the raw read runs
# fastest on when the rounds begin, and each stage is set against a raw read
# made on it a moment before. Processor time is what is judged: a machine
# busy with other work slows the raw read more than the month, so the wall
# clock flatters the month; it is shown beside, with the load before and
# after.
#
# With --reference, the programs of a reference build run the same stages in
# the same rounds, and every file and report they leave is compared byte for
# byte with this build's.
#
# Usage: bash bench/month/month.sh [BUILD] [--reference BUILD_OR_COMMIT] [--runs N]
#                                  [--persons "5000 10000 16383"] [--keep FOLDER] [--cpu N]
#   BUILD      a build folder with -DZUNTA_BENCH=ON (default build/bench)
#   reference  another build folder, or a commit, which is then built (Release)
#              in a folder of its own under the work folder
#   runs       rounds; each figure is the median (default 5)
#   persons    the sizes of the month, up to the format's 16383; peak memory
#              should not grow with them
#   keep       leave the work folder (databases, scripts, outputs) there
#   cpu        the processor everything runs on (default: the one where a
#              raw read of the first month's records takes the least time)
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir="$(pwd)"

build=build/bench
reference=""
runs=5
sizes="5000 10000 16383"
keep=""
cpu=""
while [ $# -gt 0 ]; do
  case "$1" in
    --reference) reference="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --persons) sizes="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    --cpu) cpu="$2"; shift 2 ;;
    -*) echo "month.sh: unknown option $1" >&2; exit 2 ;;
    *) build="$1"; shift ;;
  esac
done
build="$(cd "$build" && pwd)"

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  work="$(cd "$keep" && pwd)"
else
  work="$(mktemp -d /tmp/zunta-month-XXXXXX)"
  trap 'rm -rf "$work"' EXIT
fi

database=vr4-03.26
# Every run sees the same moment: dates in the files and reports agree.
export ZUNTA_CLOCK="2026-03-31 12:00:00"
export QT_QPA_PLATFORM=offscreen
unset ZUNTA_KIT_TRANSCRIPT ZUNTA_RESOURCE_DIR

# A reference given as a commit is built here, programs only.
if [ -n "$reference" ] && [ ! -d "$reference" ]; then
  commit="$(git rev-parse --verify "$reference^{commit}")"
  echo "Building the reference $commit ..."
  git worktree add --detach "$work/reference-tree" "$commit" >/dev/null
  cmake -S "$work/reference-tree" -B "$work/reference-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZUNTA_TESTS=OFF -DZUNTA_BENCH=OFF >/dev/null
  cmake --build "$work/reference-build" --target virel32 tilo mesk wz32 >/dev/null
  git worktree remove --force "$work/reference-tree"
  reference="$work/reference-build"
fi
[ -n "$reference" ] && reference="$(cd "$reference" && pwd)"

# A program folder for a build: its programs, resources and calendar files,
# with the viewer and the copy centre standing in as programs that do nothing.
program_folder() {
  local from="$1" folder="$2"
  mkdir -p "$folder"
  for entry in "$from"/bin/*; do ln -s "$entry" "$folder/"; done
  ln -s /bin/true "$folder/KWY.EXE"
  ln -s /bin/true "$folder/TX32"
}
labels=(this)
program_folder "$build" "$work/programs-this"
if [ -n "$reference" ]; then
  labels=(reference this)
  program_folder "$reference" "$work/programs-reference"
fi

stages=(tilo mesk sheet payslips bank noi declaration6)
# Not a stage: how much of each stage is the start and end of a program.
start=start
# Not stages either: tilo and mesk with a script as long as their stage's
# that saves no one (the focus moves instead). The script grows with the
# persons; the peak memory of the saving is the stage's less this.
idle=(tilo_idle mesk_idle)
stage_name() {
  case "$1" in
    start) echo "(wz32 start)" ;;
    tilo_idle | mesk_idle) echo "${1%_idle} script" ;;
    tilo) echo "tilo saving" ;;
    mesk) echo "mesk saving" ;;
    sheet) echo "payroll sheet" ;;
    payslips) echo "payslips" ;;
    bank) echo "bank file" ;;
    noi) echo "NOI file" ;;
    declaration6) echo "declaration 6" ;;
  esac
}
stage_program() {
  case "$1" in
    tilo | mesk) echo "$1 $database 01" ;;
    tilo_idle | mesk_idle) echo "${1%_idle} $database 01" ;;
    sheet | payslips | bank | start) echo "wz32 $database 01" ;;
    noi | declaration6) echo "virel32" ;;
  esac
}
# What each stage leaves, compared with the reference's.
stage_outputs() {
  case "$1" in
    tilo | mesk) echo "$database" ;;
    sheet | payslips) echo "PRN01.kwy" ;;
    bank) echo "BANKI.LST SLR.LST PRN01.kwy" ;;
    noi) echo "empl20xx.txt PRN01.kwy" ;;
    declaration6) echo "NRA62007.TXT PRN01.kwy" ;;
    start | tilo_idle | mesk_idle) ;;
  esac
}

# The script of a stage for a month of `persons`.
write_script() {
  local stage="$1" persons="$2" file="$3"
  case "$stage" in
    tilo | mesk)
      # The person list, then every person saved and the next one taken;
      # over 5120 persons the list first says it shows them in parts.
      {
        echo "program $stage"
        [ "$persons" -gt 5120 ] && echo "answer ok"
        echo "select 52010 1"
        echo "button 1"
        for ((i = 1; i < persons; ++i)); do printf 'key F3\nkey F2\n'; done
        printf 'key F3\nkey Ctrl+E\n'
      } >"$file"
      ;;
    tilo_idle | mesk_idle)
      {
        echo "program ${stage%_idle}"
        [ "$persons" -gt 5120 ] && echo "answer ok"
        echo "select 52010 1"
        echo "button 1"
        for ((i = 1; i < 2 * persons; ++i)); do echo "key Tab"; done
        echo "key Ctrl+E"
      } >"$file"
      ;;
    sheet | payslips)
      local command=53203
      [ "$stage" = payslips ] && command=53205
      printf 'program wz32\nbutton %s\nselect 52301 1\nbutton 1\nexpect-dialog 52300\nbutton 2\nkey End\n' \
        "$command" >"$file"
      ;;
    bank)
      printf '%s\n' "program wz32" "button 53206" "expect-dialog 58090" "select 58122 1" "key Enter" \
        "expect-focus 56073" "key Enter" "expect-dialog 51005" "button 1" "expect-dialog 58090" "button 8" \
        "key End" >"$file"
      ;;
    noi)
      printf '%s\n' "program virel32" "key Esc" "menu 53103" "expect-dialog 51070" "button 1" \
        "expect-dialog 51005" "button 1" "key End" >"$file"
      ;;
    declaration6)
      printf '%s\n' "program virel32" "key Esc" "menu 53106" "expect-dialog 58006" "button 56073" \
        "expect-dialog 51005" "button 1" "button 8" "key End" >"$file"
      ;;
    start) printf 'program wz32\nkey End\n' >"$file" ;;
  esac
}

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# One stage of one build on a fresh copy of the month: its time, its peak
# memory and its multiple of a raw read made just before it appended to the
# figures; the outputs kept from the first round.
run_stage() {
  local label="$1" persons="$2" stage="$3" round="$4"
  local run="$work/run"
  rm -rf "$run"
  cp -a "$work/month-$persons" "$run"
  local programs="$work/programs-$label"
  local -a command
  read -r -a command <<<"$(stage_program "$stage")"
  command[0]="$programs/${command[0]}"
  local measured raw status=0
  raw=$("$build/bench/raw_read" "$work/month-$persons/$database")
  measured=$(cd "$run" && ZUNTA_PROGRAM_DIR="$programs" ZUNTA_KIT_SCRIPT="$work/scripts/$stage-$persons.txt" \
    "$build/bench/stage_run" "${command[@]}" 2>"$work/stderr.txt") || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$(stage_name "$stage") ($label build, $persons persons) ended with $status:" >&2
    cat "$work/stderr.txt" >&2
    exit 1
  fi
  local wall kb used raw_wall raw_used
  read -r wall kb used <<<"$measured"
  read -r raw_wall _ raw_used <<<"$raw"
  echo "$used" >>"$work/figures/$label-$persons-$stage.ns"
  echo "$used $raw_used" | awk '{print $1 / $2}' >>"$work/figures/$label-$persons-$stage.ratio"
  echo "$raw_used" >>"$work/figures/raw-$persons.ns"
  echo "$raw_wall" >>"$work/figures/raw-$persons.wall"
  echo "$wall" >>"$work/figures/$label-$persons-$stage.wall"
  echo "$kb" >>"$work/figures/$label-$persons-$stage.kb"
  if [ "$round" -eq 1 ]; then
    local out="$work/out/$label/$persons/$stage"
    mkdir -p "$out"
    for file in $(stage_outputs "$stage"); do
      [ -f "$run/$file" ] || { echo "$(stage_name "$stage") ($label build) left no $file" >&2; exit 1; }
      cp "$run/$file" "$out/"
    done
  fi
}

mkdir -p "$work/scripts" "$work/figures"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
for persons in $sizes; do
  "$build/bench/month_database" "$work/month-$persons" "$persons" >/dev/null
  for stage in "${stages[@]}" "$start" "${idle[@]}"; do write_script "$stage" "$persons" "$work/scripts/$stage-$persons.txt"; done
done

# The processor: the least of three raw reads on each one this shell may use.
if [ -z "$cpu" ]; then
  set -- $sizes
  for ((c = 0; c < $(nproc --all); ++c)); do
    taskset -c "$c" true 2>/dev/null || continue
    for i in 1 2 3; do taskset -c "$c" "$build/bench/raw_read" "$work/month-$1/$database" | awk -v c="$c" '{print $3, c}'; done
  done | sort -n >"$work/processors.txt"
  cpu=$(awk 'NR == 1 {print $2}' "$work/processors.txt")
  awk -v c="$cpu" 'NR == 1 {f = $1} {s = $1} END {
    printf "processor %d chosen: raw read %.1f ms there, %.1f ms on the slowest\n", c, f / 1e6, s / 1e6 }' \
    "$work/processors.txt"
fi
taskset -pc "$cpu" $$ >/dev/null

for ((round = 1; round <= runs; ++round)); do
  for persons in $sizes; do
    # Each build goes first in every other round: the one measured second
    # finds the month's copy warmer in the caches.
    order=("${labels[@]}")
    ((round % 2 == 0 && ${#labels[@]} == 2)) && order=("${labels[1]}" "${labels[0]}")
    for stage in "${stages[@]}" "$start"; do
      for label in "${order[@]}"; do run_stage "$label" "$persons" "$stage" "$round"; done
    done
    if [ "$round" -eq 1 ]; then
      for stage in "${idle[@]}"; do run_stage this "$persons" "$stage" "$round"; done
    fi
  done
done

load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

figure() { median <"$work/figures/$1"; }

echo
echo "load average (1, 5, 15 minutes): $load_before before, $load_after after"
status=0
for persons in $sizes; do
  raw=$(figure "raw-$persons.ns")
  raw_wall=$(figure "raw-$persons.wall")
  records=$(("$(stat -c %s "$work/month-$persons/$database")" / 512))
  echo
  awk -v p="$persons" -v n="$records" -v r="$raw" -v w="$raw_wall" -v k="$runs" -v c="$cpu" 'BEGIN {
    printf "%d persons, %d records on processor %d; raw pread of every record %.1f ms of processor time (%.1f ms wall)\n",
      p, n, c, r / 1e6, w / 1e6
    printf "each stage: the median of %d rounds, x raw the median of its multiples of the raw read just before it\n", k }'
  if [ -n "$reference" ]; then
    printf '%-15s %10s %7s %9s   %10s %7s %9s %8s %10s   %s\n' stage "ref ms" "x raw" "ref KiB" "ms" "x raw" KiB \
      "vs ref" "wall ms" output
  else
    printf '%-15s %10s %7s %9s %10s\n' stage ms "x raw" KiB "wall ms"
  fi
  for stage in "${stages[@]}" "$start"; do
    ns=$(figure "this-$persons-$stage.ns")
    times=$(figure "this-$persons-$stage.ratio")
    kb=$(figure "this-$persons-$stage.kb")
    wall=$(figure "this-$persons-$stage.wall")
    name="$(stage_name "$stage")"
    if [ "$stage" != "$start" ]; then
      echo "$times" >>"$work/figures/this-$persons-sum"
      echo "$wall" >>"$work/figures/this-$persons-sum-wall"
    fi
    if [ -n "$reference" ]; then
      ref_ns=$(figure "reference-$persons-$stage.ns")
      ref_times=$(figure "reference-$persons-$stage.ratio")
      ref_kb=$(figure "reference-$persons-$stage.kb")
      [ "$stage" != "$start" ] && echo "$ref_times" >>"$work/figures/reference-$persons-sum"
      same=identical
      for file in $(stage_outputs "$stage"); do
        cmp -s "$work/out/reference/$persons/$stage/$file" "$work/out/this/$persons/$stage/$file" ||
          { same="$file DIFFERS"; status=1; }
      done
      [ "$stage" = "$start" ] && same="(in every stage above)"
      awk -v n="$name" -v rn="$ref_ns" -v rx="$ref_times" -v rk="$ref_kb" -v t="$ns" -v x="$times" -v k="$kb" \
        -v w="$wall" -v s="$same" \
        'BEGIN {printf "%-15s %10.1f %7.1f %9d   %10.1f %7.1f %9d %+7.1f%% %10.1f   %s\n",
                n, rn / 1e6, rx, rk, t / 1e6, x, k, (x - rx) * 100 / rx, w / 1e6, s}'
    else
      awk -v n="$name" -v t="$ns" -v x="$times" -v k="$kb" -v w="$wall" \
        -v s="$([ "$stage" = "$start" ] && echo "(in every stage above)")" \
        'BEGIN {printf "%-15s %10.1f %7.1f %9d %10.1f   %s\n", n, t / 1e6, x, k, w / 1e6, s}'
    fi
  done
  sum=$(awk '{s += $1} END {print s}' "$work/figures/this-$persons-sum")
  sum_wall=$(awk '{s += $1} END {print s}' "$work/figures/this-$persons-sum-wall")
  sheet=$(figure "this-$persons-sheet.ratio")
  payslips=$(figure "this-$persons-payslips.ratio")
  if [ -n "$reference" ]; then
    ref_sum=$(awk '{s += $1} END {print s}' "$work/figures/reference-$persons-sum")
    awk -v rs="$ref_sum" -v s="$sum" -v w="$sum_wall" 'BEGIN {
      printf "%-15s %10s %7.1f %9s   %10s %7.1f %9s %+7.1f%% %10.1f\n", "sum", "", rs, "", "", s, "",
        (s - rs) * 100 / rs, w / 1e6 }'
  else
    awk -v s="$sum" -v w="$sum_wall" 'BEGIN {printf "%-15s %10s %7.1f %9s %10.1f\n", "sum", "", s, "", w / 1e6}'
  fi
  awk -v s="$sum" -v a="$sheet" -v b="$payslips" -v w="$sum_wall" -v rw="$raw_wall" 'BEGIN {
    printf "verdict by processor time: the month is %.1fx the raw read (wall clock %.1fx)\n", s, w / rw
    printf "targets: sum <= 30x raw: %s; payroll sheet <= 4x: %s; payslips <= 4x: %s\n",
      s <= 30 ? "met" : "missed", a <= 4 ? "met" : "missed", b <= 4 ? "met" : "missed"
  }'
done

# Peak memory should not follow the number of persons.
set -- $sizes
if [ $# -ge 2 ]; then
  first="$1"
  last="${!#}"
  echo
  echo "peak memory, KiB, $first against $last persons"
  for stage in "${stages[@]}" "${idle[@]}"; do
    a=$(figure "this-$first-$stage.kb")
    b=$(figure "this-$last-$stage.kb")
    awk -v n="$(stage_name "$stage")" -v a="$a" -v b="$b" \
      'BEGIN {printf "%-15s %9d %9d  %+6.1f %%\n", n, a, b, (b - a) * 100 / a}'
  done
  for stage in tilo mesk; do
    a=$(($(figure "this-$first-$stage.kb") - $(figure "this-$first-${stage}_idle.kb")))
    b=$(($(figure "this-$last-$stage.kb") - $(figure "this-$last-${stage}_idle.kb")))
    printf '%-15s %9d %9d  (the stage less its script)\n' "$(stage_name "$stage")" "$a" "$b"
  done
fi
[ -n "$reference" ] && [ "$status" -ne 0 ] && echo "outputs differ from the reference's" >&2
exit "$status"
