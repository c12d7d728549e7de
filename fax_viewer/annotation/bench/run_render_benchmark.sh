#!/usr/bin/env bash
# Builds the page rendering benchmark optimised and without sanitizers in a
# tree of its own and runs it (with netpbm's pamscale beside it).
# usage: run_render_benchmark.sh [REPEATS [FIT_WIDTH]]
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$root/build/bench"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" --target fax_render_bench >/dev/null
"$out/bin/fax_render_bench" "${1:-7}" "${2:-1000}"
