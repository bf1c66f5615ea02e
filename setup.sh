#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12), then configures and builds.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build ccache g++ python3 libgtest-dev llvm-14-tools
          binutils-powerpc64-linux-gnu gcc-powerpc64-linux-gnu libc6-dev-ppc64-cross qemu-user
          gcc-powerpc-linux-gnu g++-powerpc-linux-gnu libc6-dev-powerpc-cross csmith gdb-multiarch)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
