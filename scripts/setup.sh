#!/usr/bin/env bash
# Installs every Debian package the builds need and prepares what only the Windows build
# needs. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev googletest libbenchmark-dev libpcre2-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 libwine-dev xvfb xauth dpkg-dev
  python3-pyftpdlib
)

install() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${packages[@]}"
}
install || { $sudo apt-get update -qq && install; }

# The Windows build links libraries that Debian ships for Linux only. They are cross-built
# static from Debian's source packages into .deps/win64, once per version.
win64=$PWD/.deps/win64

# apt-get source needs source entries: the same archives as the machine's own binary ones.
enable_source_packages() {
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/; then return; fi
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    $sudo tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  $sudo apt-get update -qq
}

# cross_build PACKAGE VERSION [CMAKE OPTIONS...]
cross_build() {
  local package=$1 version=$2
  shift 2
  local done=$win64/.built/$package-$version
  [ -f "$done" ] && return
  echo "setup: cross-building $package $version for Windows"
  enable_source_packages
  local work=$PWD/.deps/src/$package toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
  rm -rf "$work"
  mkdir -p "$work"
  local log=$work.log
  if ! (
    cd "$work" &&
      apt-get source --download-only "$package=$version" &&
      dpkg-source -x ./*.dsc source &&
      cmake -S source -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$win64" \
        -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build build &&
      cmake --install build
  ) >"$log" 2>&1; then
    cat "$log"
    echo "setup: cross-building $package failed" >&2
    exit 1
  fi
  rm -rf "$work" "$log"
  mkdir -p "$(dirname "$done")"
  touch "$done"
}

cross_build pcre2 10.42-1 -DPCRE2_SUPPORT_JIT=ON -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF
cross_build benchmark 1.7.1-1 -DGIT_VERSION=1.7.1 -DBENCHMARK_ENABLE_TESTING=OFF \
  -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF

echo "setup: done"
