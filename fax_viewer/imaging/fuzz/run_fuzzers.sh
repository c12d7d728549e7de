#!/usr/bin/env bash
# Builds the libFuzzer targets of the imaging library with clang (ASan and
# UBSan) and runs each for a bounded time on a copy of the seed corpus.
# usage: run_fuzzers.sh SOURCE_ROOT BUILD_DIR SECONDS
set -euo pipefail
root="$1"; out="$2"; seconds="$3"
imaging="$root/fax_viewer/imaging"
core="$root/framework/core"
mkdir -p "$out/obj"
flags=(-std=c++17 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I"$core" -I"$imaging" -I"$imaging/fuzz")

# The library and the class-library core, compiled once, in parallel.
sources=("$core"/*.cpp "$imaging"/*.cpp "$imaging/fuzz/FuzzEntries.cpp")
pids=()
for src in "${sources[@]}"; do
  obj="$out/obj/$(basename "$(dirname "$src")")_$(basename "${src%.cpp}").o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ]; then
    clang++ "${flags[@]}" -c "$src" -o "$obj" & pids+=($!)
  fi
done
for p in "${pids[@]}"; do wait "$p"; done

names=(decode1d decode2d seek chunks faxdoc)
status=0
pids=()
for i in "${!names[@]}"; do
  name="${names[$i]}"
  clang++ "${flags[@]}" -fsanitize=fuzzer -DFUZZ_TARGET="$i" "$imaging/fuzz/FuzzMain.cpp" \
    "$out"/obj/*.o -o "$out/fuzz_$name"
  work="$out/corpus_$name"
  mkdir -p "$work"
  (
    cd "$out"
    ASAN_OPTIONS=detect_leaks=1 "./fuzz_$name" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=1024 -print_final_stats=0 -artifact_prefix="$out/crash_${name}_" \
      "$work" "$imaging/fuzz/corpus/$name" > "$out/fuzz_$name.log" 2>&1
  ) & pids+=($!)
done
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "fuzz target ${names[$i]} failed:"; tail -40 "$out/fuzz_${names[$i]}.log"; status=1
  fi
done
exit $status
