#!/bin/bash
# run.sh LEVEL [frames...]: solve the level, print the outcome, take screenshots at the given frames
L=$1; shift
B="$(dirname "$0")/../../build/app/marrowby"
D=$(mktemp -d)
timeout 120 $B --headless --level $L --solve --data-dir $D --screenshot /tmp/shot_${L/:/_}_end.png 2>/dev/null | tail -1
grep -E "\[(error|warning)\]" $D/marrowby.log | sort | uniq -c | head -10
for f in "$@"; do
  D=$(mktemp -d)
  timeout 120 $B --headless --level $L --solve --data-dir $D --frames $f --screenshot /tmp/shot_${L/:/_}_$f.png >/dev/null 2>&1
done
