#!/bin/bash
# play.sh LEVEL SHOT-FRAMES points...: drag through the points (x,y in world units), then hold.
# Pictures of the end and of the frames in SHOT-FRAMES (a comma list, or "" for none) go to
# $LEVELTOOL_OUT (a new temporary folder when unset), with the pointer script drag.txt.
set -euo pipefail
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"

[ $# -ge 3 ] || die "usage: play.sh MODE:W-L SHOT-FRAMES x1,y1 x2,y2 ..."
level="$1"
IFS=, read -r -a frames <<<"$2"
shift 2
check_level "$level"
for f in "${frames[@]}"; do check_frame "$f"; done
for p in "$@"; do
  [[ "$p" =~ ^-?[0-9.]+,-?[0-9.]+$ ]] || die "a point is x,y in world units, such as -3.5,2, not '$p'"
done
use_out_folder

drag="$out/drag.txt"
python3 "$leveltool/script.py" "$@" >"$drag"
run_game --level "$level" --input "$drag" --max-seconds 60 --screenshot "$out/play_end.png"
tail -n 1 "$data/stdout.txt"
for f in "${frames[@]}"; do
  run_game --level "$level" --input "$drag" --frames "$f" --screenshot "$out/play_$f.png"
done
echo "pictures in $out" >&2
