#!/usr/bin/env bash
# Installs every Debian package the builds need and prepares what only the Windows build
# needs. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev googletest libbenchmark-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 libwine-dev xvfb xauth
  python3-pyftpdlib
)

install() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${packages[@]}"
}
install || { $sudo apt-get update -qq && install; }

echo "setup: done"
