#!/usr/bin/env bash
# Installs what is missing, builds everything (the benchmarks too) under
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-test"

"$top/scripts/install-deps.sh" --tests --bench
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRIN_SANITIZE=ON
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
