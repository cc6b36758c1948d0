#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: the store (load, save,
# memory), the note list (fill, sorts, repaint, start-up), Find, and the
# command-line tool's memory on costly sources. The ratios against their
# targets follow each table. Name the ones to run (store, view, find,
# tool), all by default; arguments after "--" go to each benchmark program
# (e.g. -- --benchmark_filter=Load).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-bench"

which=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  which+=("$1")
  shift
done
[ "${1:-}" = "--" ] && shift
[ ${#which[@]} -eq 0 ] && which=(store view find tool)

"$top/scripts/install-deps.sh" --bench
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRIN_TESTS=OFF -DKESTRIN_BENCH=ON >/dev/null
for name in "${which[@]}"; do
  cmake --build "$build" --target "kestrin_${name}_bench" -j2
done
# Medians of five repetitions: a save's flush to disk, and anything on a
# shared machine, varies from one run to the next.
for name in "${which[@]}"; do
  "$build/bench/kestrin_${name}_bench" --benchmark_repetitions=5 "$@"
done
