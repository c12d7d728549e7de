#!/bin/sh
# A connected pseudo-terminal pair mapped as COM7 and COM8 of a Wine prefix,
# for the cable driver's tests.
#   serial-pty.sh start PREFIX PIDFILE   - starts socat, waits for both ports
#   serial-pty.sh stop PIDFILE           - stops the socat it started
set -u
case "$1" in
start)
  prefix=$2 pidfile=$3
  if ! command -v socat >/dev/null 2>&1; then
    echo "serial-pty: socat is not installed (scripts/setup.sh installs it)" >&2
    exit 1
  fi
  if [ ! -d "$prefix/dosdevices" ]; then
    echo "serial-pty: no Wine prefix at $prefix" >&2
    exit 1
  fi
  rm -f "$prefix/dosdevices/com7" "$prefix/dosdevices/com8"
  socat pty,raw,echo=0,link="$prefix/dosdevices/com7" pty,raw,echo=0,link="$prefix/dosdevices/com8" \
    </dev/null >/dev/null 2>&1 &
  echo $! >"$pidfile"
  for _ in $(seq 200); do
    [ -e "$prefix/dosdevices/com7" ] && [ -e "$prefix/dosdevices/com8" ] && exit 0
    sleep 0.05
  done
  echo "serial-pty: socat made no ports" >&2
  exit 1
  ;;
stop)
  pidfile=$2
  [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null
  rm -f "$pidfile"
  exit 0
  ;;
esac
echo "usage: serial-pty.sh start PREFIX PIDFILE | stop PIDFILE" >&2
exit 2
