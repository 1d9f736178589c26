#!/usr/bin/env bash
# Configures and builds one tree. Usage: scripts/build.sh [release|asan]
#   release: GCC, RelWithDebInfo, in build/
#   asan:    Clang (as an Android build uses), Debug with AddressSanitizer and
#            UndefinedBehaviorSanitizer, in build-asan/
# Both treat warnings as errors when MARROWBY_WERROR=ON is in the environment (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-release}"
jobs="$(nproc)"
case "$kind" in
  release) dir=build;      flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++) ;;
  asan)    dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DMARROWBY_SANITIZE=ON -DMARROWBY_BENCH=OFF
                                  -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "build.sh: unknown build kind '$kind' (use release or asan)" >&2; exit 2 ;;
esac
flags+=("-DMARROWBY_WERROR=${MARROWBY_WERROR:-OFF}")
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
