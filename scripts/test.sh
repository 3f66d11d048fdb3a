#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Every core is used; CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL limit the
# compilers and the tests run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUNTA_SANITIZE=ON
cmake --build "$build"
# The optimized build of the run command and the benchmarks must build too.
cmake -S . -B build/optimized -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNTA_TESTS=OFF -DZUNTA_BENCH=ON
cmake --build build/optimized
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 300
