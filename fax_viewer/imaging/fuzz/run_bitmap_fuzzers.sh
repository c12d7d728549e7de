#!/usr/bin/env bash
# Builds the libFuzzer targets of the BMP and PCX readers and of the packed
# DIB's loading with clang (ASan and UBSan), in a small build of its own,
# and runs each for a bounded time on a copy of its seeds. A crash is left
# as crash_<target>_* in the build folder; copy it into
# fuzz/bitmap_corpus/<target>/ so that the regression test replays it.
# usage: run_bitmap_fuzzers.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
seconds="${1:-20}"
out="${2:-$root/build/fuzz_bitmaps}"
imaging="$root/fax_viewer/imaging"
core="$root/framework/core"
mkdir -p "$out/obj"
flags=(-std=c++17 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I"$core" -I"$imaging" -I"$imaging/fuzz")

sources=("$core"/*.cpp "$imaging"/*.cpp "$imaging/fuzz/BitmapFuzzEntries.cpp")
pids=()
for src in "${sources[@]}"; do
  obj="$out/obj/$(basename "$(dirname "$src")")_$(basename "${src%.cpp}").o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ]; then
    clang++ "${flags[@]}" -c "$src" -o "$obj" & pids+=($!)
  fi
done
for p in "${pids[@]}"; do wait "$p"; done

names=(bmp pcx dibarchive dibfile)
status=0
pids=()
for i in "${!names[@]}"; do
  name="${names[$i]}"
  clang++ "${flags[@]}" -fsanitize=fuzzer -DFUZZ_TARGET="$i" "$imaging/fuzz/BitmapFuzzMain.cpp" \
    "$out"/obj/*.o -o "$out/fuzz_$name"
  work="$out/corpus_$name"
  mkdir -p "$work"
  (
    cd "$out"
    ASAN_OPTIONS=detect_leaks=1 "./fuzz_$name" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=1024 -malloc_limit_mb=512 -print_final_stats=0 -artifact_prefix="$out/crash_${name}_" \
      "$work" "$imaging/fuzz/bitmap_corpus/$name" > "$out/fuzz_$name.log" 2>&1
  ) & pids+=($!)
done
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "bitmap fuzz target ${names[$i]} failed:"; tail -40 "$out/fuzz_${names[$i]}.log"; status=1
  else
    echo "bitmap fuzz target ${names[$i]}: $(grep -c . "$out/fuzz_${names[$i]}.log" >/dev/null; ls "$out/corpus_${names[$i]}" | wc -l) inputs in its corpus, clean"
  fi
done
exit $status
