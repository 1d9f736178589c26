#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz, Clang, in build-fuzz/) and runs each for a while,
# several at once (at most one per core). Each run starts from a fresh copy of the target's
# seeds, so nothing is written into the repository; its corpus, log and any failing input stay
# under build-fuzz/runs/.
#
#   scripts/fuzz.sh [seconds] [target...]    (default: 30 seconds, every target)
#   scripts/fuzz.sh 3600                     an hour of every target
#   scripts/fuzz.sh 600 templates settings   ten minutes of two of them
#
# MARROWBY_FUZZ_JOBS caps how many targets run at once (default: the number of cores).
# Exits 1 when a target crashes, leaks, runs out of memory or hangs, naming the target and
# the input that did it; 2 on bad usage.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

all=(save_envelope progress player_record templates catalogue settings preferences input_script command_line)

# The longest input each target is given, in bytes: room for the largest seed and then some.
max_len() {
  case "$1" in
    save_envelope) echo 8192 ;;
    templates) echo 16384 ;;
    progress | catalogue) echo 4096 ;;
    settings | preferences | input_script) echo 2048 ;;
    player_record) echo 1024 ;;
    command_line) echo 512 ;;
  esac
}

usage() {
  echo "usage: scripts/fuzz.sh [seconds] [target...]   targets: ${all[*]}" >&2
  exit 2
}

seconds="${1:-30}"
[ $# -gt 0 ] && shift
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz.sh: unknown target '$t'" >&2; usage; }
done

jobs="${MARROWBY_FUZZ_JOBS:-$(nproc)}"
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: MARROWBY_FUZZ_JOBS must be a whole number above 0" >&2; exit 2; }

echo "== fuzz build =="
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
  "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" -DMARROWBY_FUZZ=ON -DMARROWBY_TESTS=OFF -DMARROWBY_BENCH=OFF \
  "-DMARROWBY_WERROR=${MARROWBY_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target marrowby_fuzz

runs="$root/build-fuzz/runs/$(date -u +%Y%m%d-%H%M%S)-$$"
mkdir -p "$runs"
# Files the targets write per input go to memory when the machine has /dev/shm.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch="$(mktemp -d /dev/shm/marrowby-fuzz.XXXXXX)"
else
  scratch="$(mktemp -d)"
fi
trap 'rm -rf "$scratch"' EXIT

run_one() {
  local t="$1" dir="$runs/$1"
  mkdir -p "$dir/corpus" "$dir/artifacts" "$scratch/$t"
  cp -R "tests/fuzz/corpus/$t/." "$dir/corpus/"
  local dict=()
  [ -f "tests/fuzz/$t.dict" ] && dict=("-dict=tests/fuzz/$t.dict")
  local status=0
  TMPDIR="$scratch/$t" ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "build-fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "${dict[@]}" "$dir/corpus" \
    >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}

echo "== fuzzing ${targets[*]} for $seconds s each, $jobs at a time (runs in $runs) =="
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$t" &
done
wait

failed=0
for t in "${targets[@]}"; do
  dir="$runs/$t"
  status="$(cat "$dir/status" 2>/dev/null || echo "no status")"
  # libFuzzer's last status line: "#N DONE cov: C ft: F corp: ..." (or the last pulse).
  last="$(grep -E '^#[0-9]+' "$dir/log" | tail -n 1 || true)"
  input="$(find "$dir/artifacts" -type f | head -n 1)"
  if [ "$status" != 0 ] || [ -n "$input" ]; then
    kind="$(basename "${input:-failure}" | cut -d- -f1)"
    echo "FAIL $t: $kind (exit status $status); input: ${input:-none written}; log: $dir/log"
    failed=1
  else
    echo "ok   $t: $last"
  fi
done
exit "$failed"
