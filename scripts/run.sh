#!/usr/bin/env bash
# Installs what is missing, builds Kestrin and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"

"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_TESTS=OFF -DKESTRIN_BENCH=OFF
cmake --build "$build"
if [ -x "$build/src/kestrin" ]; then
  exec "$build/src/kestrin" "$@"
fi
echo "Built $build/tools/kestrin-file; the window program is not part of this build yet."
