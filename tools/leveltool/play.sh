#!/bin/bash
# play.sh LEVEL SHOT-FRAMES(comma list or "") points... : play a drag through the points
L=$1; F=$2; shift 2
B="$(dirname "$0")/../../build/app/marrowby"
S=$(mktemp); python3 "$(dirname "$0")"/script.py "$@" > $S
D=$(mktemp -d)
timeout 120 $B --headless --level $L --input $S --data-dir $D --max-seconds 60 --screenshot /tmp/play_end.png 2>/dev/null | tail -1
for f in ${F//,/ }; do D=$(mktemp -d); timeout 120 $B --headless --level $L --input $S --data-dir $D --frames $f --screenshot /tmp/play_$f.png >/dev/null 2>&1; done
