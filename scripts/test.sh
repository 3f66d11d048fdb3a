#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Every core is used; CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL limit the
# compilers and the tests run at once.
set -euo pipefail
source "$(dirname "$0")/build_tree.sh"
build=build/asan
build_tree "$build" -DCMAKE_BUILD_TYPE=Debug -DZUNTA_SANITIZE=ON
# The optimized build of the run command and the benchmarks must build too.
build_tree build/optimized -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNTA_TESTS=OFF -DZUNTA_BENCH=ON
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 300
