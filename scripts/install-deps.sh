#!/usr/bin/env bash
# Installs every Debian package Marrowby needs to build, run and test.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  # toolchain
  cmake ninja-build g++ pkg-config clang-format
  clang libclang-rt-14-dev
  # engine
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev nettle-dev
  # string tables: the INI reader, and ICU's UTF-8 checks
  libsimpleini-dev libicu-dev
  # fonts: Latin and Cyrillic, CJK, Japanese
  fonts-dejavu-core fonts-wqy-microhei fonts-vlgothic
  # headless pictures: SDL's offscreen video driver with EGL on Mesa's software GL (llvmpipe)
  libegl1 libegl-mesa0 libgl1 libgles2 libgl1-mesa-dri
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openssl
  # the level generator (tools/leveltool) and the test that content/ is what it writes
  python3
)

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages are present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
