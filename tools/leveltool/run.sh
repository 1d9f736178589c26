#!/bin/bash
# run.sh LEVEL [frames...]: solve the level, print the outcome and the warnings of the log, and take
# pictures of the end and of the given frames, in $LEVELTOOL_OUT (a new temporary folder when unset).
set -euo pipefail
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"

[ $# -ge 1 ] || die "usage: run.sh MODE:W-L [frames...]"
level="$1"
shift
check_level "$level"
for f in "$@"; do check_frame "$f"; done
use_out_folder

shot="$out/shot_${level/:/_}"
run_game --level "$level" --solve --screenshot "${shot}_end.png"
tail -n 1 "$data/stdout.txt"
if [ -f "$data/marrowby.log" ]; then
  grep -E "\[(error|warning)\]" "$data/marrowby.log" | sort | uniq -c | head -n 10 || true
fi
for f in "$@"; do
  run_game --level "$level" --solve --frames "$f" --screenshot "${shot}_$f.png"
done
echo "pictures in $out" >&2
