#!/usr/bin/env bash
# Builds the band benchmark optimised and without sanitizers in a tree of
# its own and runs it (with netpbm's pamscale beside it in the same run).
# usage: run_band_benchmark.sh [REPEATS]
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$root/build/bench"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" --target fax_band_bench >/dev/null
"$out/bin/fax_band_bench" "${1:-7}"
