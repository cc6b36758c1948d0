#!/usr/bin/env bash
# Builds the data-file fuzzer with clang 14 and runs it for SECONDS (60 if
# not given) from the seeds. New inputs are kept in fuzz/corpus, findings go
# to fuzz/artifacts; the number of executions is printed at the end.
set -euo pipefail
seconds=${1:-60}
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"

"$top/scripts/install-deps.sh" clang-14 libclang-rt-14-dev

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DKESTRIN_FUZZ=ON -DKESTRIN_TESTS=OFF -DKESTRIN_BENCH=OFF >/dev/null
cmake --build "$build" --target kestrin_fuzz_load -j2

mkdir -p "$top/fuzz/corpus" "$top/fuzz/artifacts"
log="$build/fuzz-load.log"
status=0
"$build/fuzz/kestrin_fuzz_load" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$top/fuzz/artifacts/" "$top/fuzz/corpus" "$top/fuzz/seeds" 2>&1 | tee "$log" || status=$?
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "executions: ${executions:-unknown} in ${seconds} s"
exit "$status"
