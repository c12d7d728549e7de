#!/usr/bin/env bash
# Opens and saves a fine-resolution .fax document of N pages (100, then 25
# for the memory comparison) with the fax document under Wine, and copies
# the same pages as a multi-page TIFF with libtiff's tiffcp, in one run.
# Usage: run_faxdoc_benchmark.sh [build/win32]
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
build="$(cd "${1:-$root/build/win32}" && pwd)"
bench="$build/bin/fax_doc_bench.exe"
[ -x "$bench" ] || { echo "build the fax_doc_bench target of $build first"; exit 1; }
source "$root/scripts/wine-env.sh"
wine_env_prepare_prefix "$build" >/dev/null 2>&1
trap wine_env_stop EXIT
wine_env_start "$build" >/dev/null 2>&1

for pages in 100 25; do
  work="$(mktemp -d /tmp/faxdoc_bench.XXXXXX)"
  winwork="Z:${work//\//\\}"
  wine "$bench" make "$pages" "$winwork" 2>/dev/null
  echo "== $pages pages of 1728 x 2200 lines (204 x 196 dpi, T.4 1D), $(cat "$work"/in.* | wc -c) bytes"
  for run in 1 2 3; do
    echo -n "fax document: "; wine "$bench" run "$winwork" 2>/dev/null
    rm -f "$work"/out.*
  done
  tiffcp "$work"/page_*.tif "$work/multi.tif"
  for run in 1 2 3; do
    /usr/bin/time -f "tiffcp copy: %e s, peak RSS %M KB" tiffcp "$work/multi.tif" "$work/copy.tif"
    rm -f "$work/copy.tif"
  done
  rm -rf "$work"
done
