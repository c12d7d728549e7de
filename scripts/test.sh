#!/usr/bin/env bash
# Builds both trees and runs every test: the native tree with AddressSanitizer
# and UBSan, the win32 tree under Wine on a private Xvfb display.
# Does its own set-up on a fresh machine; incremental afterwards.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh

jobs="$(nproc)"
native="$root/build/native"
win32="$root/build/win32"

cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMA_SANITIZE=ON >/dev/null
cmake -S . -B "$win32" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null

# The Wine prefix is made while the trees build.
source scripts/wine-env.sh
trap wine_env_stop EXIT
( wine_env_prepare_prefix "$win32" ) & prefix_job=$!
( cmake --build "$native" -j "$jobs" ) & native_build=$!
( cmake --build "$win32" -j "$jobs" ) & win32_build=$!
wait "$native_build"
wait "$win32_build"
wait "$prefix_job"

status=0
echo "=== native tests (ASan, UBSan) ==="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$native" -j "$jobs" --output-on-failure --timeout 300 || status=1

echo "=== fuzzing the bitmap readers (bounded) ==="
bash fax_viewer/imaging/fuzz/run_fuzzers.sh bitmaps "$root" "$root/build/fuzz_bitmaps" 20 || status=1

echo "=== win32 tests (Wine) ==="
wine_env_start "$win32"
ctest --test-dir "$win32" -j "$jobs" --output-on-failure --timeout 300 || status=1
exit $status
