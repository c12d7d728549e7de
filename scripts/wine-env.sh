# Sourced by the run and test scripts: prepares Wine for one build tree.
#   wine_env_start BUILD_DIR   - Xvfb display, prefix (made once), a
#                                persistent wineserver and the keeper window
#   wine_env_stop              - stops all of it again
# Wine is slow to start and its services hold a test's output pipe when no
# server is running, so one server and one idle window live for the whole run.

# Libraries of the package that Wine also has built in (twain_32): the
# program folder's copy must be loaded, as on Windows, so ours come first.
# scripts/wine-run.in names the same.
WINE_ENV_DLL_OVERRIDES="twain_32=n,b"

# Wine takes only an absolute prefix path.
wine_env_absolute() {
  mkdir -p "$1" && (cd "$1" && pwd)
}

wine_env_start() {
  local build
  build="$(wine_env_absolute "$1")"
  export WINEPREFIX="$build/wineprefix" WINEARCH=win32 WINEDEBUG=-all
  case ";${WINEDLLOVERRIDES:-};" in
    *";$WINE_ENV_DLL_OVERRIDES;"*) ;;
    *) export WINEDLLOVERRIDES="$WINE_ENV_DLL_OVERRIDES${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}" ;;
  esac
  WINE_ENV_BUILD="$build"

  if [ -z "${LUMA_USE_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
    local fd_file="$build/xvfb.display"
    rm -f "$fd_file"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    WINE_ENV_XVFB=$!
    # A busy machine can take seconds to bring the server up.
    for _ in $(seq 600); do [ -s "$fd_file" ] && break; sleep 0.05; done
    if [ ! -s "$fd_file" ]; then
      echo "wine-env: Xvfb did not start" >&2
      return 1
    fi
    export DISPLAY=":$(cat "$fd_file")"
  fi

  if [ ! -f "$WINEPREFIX/.luma-ready" ]; then
    wine_env_make_prefix
  fi
  wineserver -p
  # Any Wine command first, so that services and the desktop are started
  # here rather than inside the first test.
  wine cmd /c exit >/dev/null 2>&1 || true
  if [ -f "$build/bin/wine_keeper.exe" ]; then
    wine "$build/bin/wine_keeper.exe" >/dev/null 2>&1 &
    WINE_ENV_KEEPER=$!
  fi
}

# Makes the tree's prefix when it has none yet (no display needed).
wine_env_prepare_prefix() {
  export WINEPREFIX="$(wine_env_absolute "$1")/wineprefix" WINEARCH=win32 WINEDEBUG=-all
  [ -f "$WINEPREFIX/.luma-ready" ] || wine_env_make_prefix
}

wine_env_make_prefix() {
  rm -rf "$WINEPREFIX"
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
  wineserver -w
  # No window manager runs: unmanaged windows spare a wait at each dialog
  # close. A crash must end the test with a backtrace, not a dialog.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # This Wine does not load its own fonts by itself.
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp -n /usr/share/wine/fonts/* "$fonts"/ 2>/dev/null || true
  cp -n /usr/share/fonts/truetype/liberation/*.ttf "$fonts"/ 2>/dev/null || true
  local key='HKCU\Software\Wine\Fonts\Replacements'
  wine reg add "$key" /v Arial /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1
  wine reg add "$key" /v "Times New Roman" /t REG_SZ /d "Liberation Serif" /f >/dev/null 2>&1
  wine reg add "$key" /v "Courier New" /t REG_SZ /d "Liberation Mono" /f >/dev/null 2>&1
  wine reg add "$key" /v "MS Sans Serif" /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.luma-ready"
}

wine_env_stop() {
  [ -n "${WINE_ENV_KEEPER:-}" ] && kill "$WINE_ENV_KEEPER" 2>/dev/null
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  [ -n "${WINE_ENV_XVFB:-}" ] && kill "$WINE_ENV_XVFB" 2>/dev/null
  [ -n "${WINE_ENV_BUILD:-}" ] && rm -f "$WINE_ENV_BUILD/xvfb.display"
  WINE_ENV_KEEPER= WINE_ENV_XVFB=
  return 0
}
