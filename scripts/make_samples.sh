#!/usr/bin/env bash
# Rebuilds the sample documents in samples/ (the fax viewer's run command
# opens samples/letter.fax) with the generator of the native tree. The same
# sources always give the same bytes; the native tests check the checked-in
# files against a fresh build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native="$root/build/native"
cd "$root"
[ -f "$native/CMakeCache.txt" ] ||
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMA_SANITIZE=ON >/dev/null
cmake --build "$native" -j 4 --target fax_make_samples
mkdir -p samples
rm -f samples/*.fax samples/*.[0-9][0-9][0-9]
"$native/bin/fax_make_samples" samples
