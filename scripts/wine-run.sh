#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM [ARGS...]: runs a Windows program under wine64 in PREFIX.
# ctest uses it as the emulator of every cross-built test executable. BREVADO_WINE_DISPLAY=none
# runs it without an X display, as in a prefix that wine-prefix.sh made so.
set -u
prefix=$1
shift
if [ "${BREVADO_WINE_DISPLAY:-}" = none ]; then
  unset DISPLAY
elif [ -z "${DISPLAY:-}" ]; then
  echo "wine-run.sh: no X display; run the tests inside xvfb-run (scripts/test.sh does)" >&2
  exit 1
fi
export WINEPREFIX=$prefix WINEDEBUG=-all
# Wine's helper processes inherit the output handles and hold a pipe open for seconds after
# the program ends, so the output goes through a file.
log=$(mktemp)
/usr/lib/wine/wine64 "$@" >"$log" 2>&1
status=$?
cat "$log"
# A test program always prints something; silence means Wine ended it before or as it began.
if [ $status -ne 0 ] && [ ! -s "$log" ]; then
  echo "wine-run.sh: $1 ended with status $status and printed nothing" >&2
fi
# Wine may end a program that crashed in a thread of its own with status 0.
if grep -q '^wine: Unhandled ' "$log"; then
  echo "wine-run.sh: $1 crashed" >&2
  [ $status -ne 0 ] || status=1
fi
rm -f "$log"
exit $status
