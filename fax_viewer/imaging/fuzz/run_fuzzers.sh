#!/usr/bin/env bash
# Builds one suite of the imaging library's libFuzzer targets with clang
# (ASan and UBSan) and runs each target for a bounded time on a copy of its
# seeds. A crash is left as crash_<target>_* in the build folder; copy it
# into the suite's seed folder so that the regression tests replay it.
# usage: run_fuzzers.sh SUITE SOURCE_ROOT BUILD_DIR SECONDS
#   SUITE codecs:  T.4 decoding, seeking and counting, chunk and .fax files
#   SUITE bitmaps: the BMP and PCX readers, and the packed DIB's loading
set -euo pipefail
suite="$1"; root="$2"; seconds="$4"
mkdir -p "$3"
out="$(cd "$3" && pwd)"
imaging="$root/fax_viewer/imaging"
core="$root/framework/core"
case "$suite" in
  codecs)
    entries=FuzzEntries.cpp; main=FuzzMain.cpp; seeds=corpus
    names=(decode1d decode2d seek chunks faxdoc); limits=() ;;
  bitmaps)
    entries=BitmapFuzzEntries.cpp; main=BitmapFuzzMain.cpp; seeds=bitmap_corpus
    names=(bmp pcx dibarchive dibfile); limits=(-malloc_limit_mb=512) ;;
  *) echo "run_fuzzers.sh: unknown suite $suite" >&2; exit 2 ;;
esac
mkdir -p "$out/obj"
flags=(-std=c++17 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I"$core" -I"$imaging" -I"$imaging/fuzz")

# The library and the class-library core, compiled once, in parallel.
sources=("$core"/*.cpp "$imaging"/*.cpp "$imaging/fuzz/$entries")
pids=()
for src in "${sources[@]}"; do
  obj="$out/obj/$(basename "$(dirname "$src")")_$(basename "${src%.cpp}").o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ]; then
    clang++ "${flags[@]}" -c "$src" -o "$obj" & pids+=($!)
  fi
done
for p in "${pids[@]}"; do wait "$p"; done

status=0
pids=()
for i in "${!names[@]}"; do
  name="${names[$i]}"
  clang++ "${flags[@]}" -fsanitize=fuzzer -DFUZZ_TARGET="$i" "$imaging/fuzz/$main" \
    "$out"/obj/*.o -o "$out/fuzz_$name"
  work="$out/corpus_$name"
  mkdir -p "$work"
  (
    cd "$out"
    ASAN_OPTIONS=detect_leaks=1 "./fuzz_$name" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=1024 "${limits[@]}" -print_final_stats=0 -artifact_prefix="$out/crash_${name}_" \
      "$work" "$imaging/fuzz/$seeds/$name" > "$out/fuzz_$name.log" 2>&1
  ) & pids+=($!)
done
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  if ! wait "${pids[$i]}"; then
    echo "fuzz target $name failed:"; tail -40 "$out/fuzz_$name.log"; status=1
  else
    echo "fuzz target $name: $(ls "$out/corpus_$name" | wc -l) inputs in its corpus, clean"
  fi
done
exit $status
