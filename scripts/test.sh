#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test twice: a normal build,
# and a build under AddressSanitizer and UndefinedBehaviorSanitizer (GCC, then Clang), with
# warnings treated as errors; then runs each fuzz target for 30 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
jobs="$(nproc)"
export MARROWBY_WERROR=ON

echo "== formatting =="
scripts/check-format.sh

for kind in release asan; do
  echo "== $kind build =="
  scripts/build.sh "$kind"
  dir=build; [ "$kind" = asan ] && dir=build-asan
  echo "== $kind tests =="
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done

scripts/fuzz.sh 30
