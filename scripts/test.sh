#!/usr/bin/env bash
# Builds every configuration and runs all of its tests: native, native under ASan and UBSan,
# the Windows build under Wine inside a virtual X display, and the fuzzers.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/configure.sh

failed=()
run() {  # run NAME CONFIGURE [ctest wrapper...]
  local name=$1 configure=$2
  shift 2
  echo "=== $name"
  mkdir -p build
  if ! { $configure && cmake --build "build/$name" >"build/$name.build.log" 2>&1; }; then
    cat "build/$name.build.log"
    failed+=("$name (build)")
    return
  fi
  "$@" ctest --test-dir "build/$name" --output-on-failure --timeout 600 -j "$(nproc)" >"build/$name/ctest.log" 2>&1
  local status=$?
  if [ $status -eq 0 ]; then
    grep -E 'tests passed|Total Test time' "build/$name/ctest.log"
  else
    cat "build/$name/ctest.log"
    failed+=("$name")
  fi
}

run native configure_native
run sanitize configure_sanitize
run win64 configure_win64 xvfb-run -a
run fuzz configure_fuzz

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all tests passed"
