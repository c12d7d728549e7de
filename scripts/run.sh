#!/usr/bin/env bash
# Builds the products and starts the fax viewer on a sample document: on the
# user's display when there is one, otherwise on a private Xvfb with a
# screenshot saved under build/. Until the viewer exists, lists what is built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
win32="$root/build/win32"
cmake -S . -B "$win32" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$win32" -j "$(nproc)"

source scripts/wine-env.sh
[ -n "${DISPLAY:-}" ] && export LUMA_USE_DISPLAY=1
trap wine_env_stop EXIT
wine_env_start "$win32"

viewer="$win32/bin/Lumaret.exe"
sample="$root/samples/letter.fax"
if [ -f "$viewer" ] && [ -f "$sample" ]; then
  if [ -n "${LUMA_USE_DISPLAY:-}" ]; then
    wine "$viewer" "$(winepath -w "$sample")"
  else
    wine "$viewer" "$(winepath -w "$sample")" & viewer_pid=$!
    sleep 8
    import -window root "$root/build/lumaret.png"
    echo "screenshot: build/lumaret.png"
    kill "$viewer_pid" 2>/dev/null || true
  fi
else
  echo "Built so far (in build/win32/bin, run with build/win32/wine-run NAME):"
  ls "$win32/bin" | grep -Ei '\.(exe|dll)$' | grep -v -i -e test -e keeper | sed 's/^/  /'
fi
