#!/usr/bin/env bash
# Builds the suite and starts the main program on the demo data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
echo "The main program is not built yet: everything else has been built in $build/bin."
