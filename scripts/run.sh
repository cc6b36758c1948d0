#!/usr/bin/env bash
# Installs what is missing, builds Kestrin and starts it. Arguments go to
# the program (only Qt's own options mean anything to it).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"

"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_TESTS=OFF -DKESTRIN_BENCH=OFF
cmake --build "$build"
exec "$build/src/kestrin" "$@"
