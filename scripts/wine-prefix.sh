#!/usr/bin/env bash
# wine-prefix.sh start|stop PREFIX: prepares the build's own Wine prefix and keeps its
# wineserver running between tests (start), or stops that wineserver (stop). With
# BREVADO_WINE_DISPLAY=none its programs get no X display: a prefix for tests that show no
# window stays off the display that the window tests use.
set -euo pipefail
action=$1
export WINEPREFIX=$2 WINEDEBUG=-all
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

case $action in
  start)
    if [ "${BREVADO_WINE_DISPLAY:-}" = none ]; then
      unset DISPLAY
    elif [ -z "${DISPLAY:-}" ]; then
      echo "wine-prefix.sh: no X display; run the tests inside xvfb-run" >&2
      exit 1
    fi
    # One wineserver serves every test of the run instead of starting anew for each. Its
    # output goes nowhere: it would hold ctest's pipe open while it runs.
    mkdir -p "$WINEPREFIX"
    "$wineserver" -k >/dev/null 2>&1 || true
    "$wineserver" -w
    "$wineserver" -p 300 </dev/null >/dev/null 2>&1
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      "$wine" wineboot --init >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log"; exit 1; }
      # A new prefix writes some 700 MiB. On the disk before the tests begin, they do not hold
      # up a test's flushed write (a list copy) for half a second while the kernel writes them.
      sync -f "$WINEPREFIX"
    fi
    # Without a window manager Wine waits about 2 s whenever a window is hidden; a virtual
    # desktop of the tests' own avoids that.
    "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v BrevadoTests /d 1280x1024 /f \
      >"$WINEPREFIX.log" 2>&1
    "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d BrevadoTests /f \
      >"$WINEPREFIX.log" 2>&1
    # A crashing test then fails at once instead of waiting on Wine's crash dialog.
    "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      >"$WINEPREFIX.log" 2>&1
    echo "wine prefix ready: $WINEPREFIX"
    ;;
  stop)
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    ;;
  *)
    echo "usage: wine-prefix.sh start|stop PREFIX" >&2
    exit 2
    ;;
esac
