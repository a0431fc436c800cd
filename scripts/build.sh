#!/usr/bin/env bash
# Builds MorvaneBrevado.dll (64-bit Windows) into build/win64/com.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/configure.sh
configure_win64
cmake --build build/win64 --target MorvaneBrevado
echo "built: $PWD/build/win64/com/MorvaneBrevado.dll"
