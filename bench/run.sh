#!/usr/bin/env bash
# Builds the store benchmarks in Release and runs them; the ratios against
# reading and writing the same bytes follow the table. Extra arguments go to
# the benchmark (e.g. --benchmark_filter=Load).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-bench"

"$top/scripts/install-deps.sh" --bench
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRIN_TESTS=OFF -DKESTRIN_BENCH=ON >/dev/null
cmake --build "$build" --target kestrin_store_bench -j2
# Repetitions, because a save's flush to disk varies a lot from one run to
# the next; the summary takes the median of five.
exec "$build/bench/kestrin_store_bench" --benchmark_repetitions=5 "$@"
