#!/bin/bash
# sloppy.sh MODE:W-L : drag straight from the rope's start to the anchor (the careless rope)
L=$1
HERE="$(dirname "$0")"
python3 - "$L" "$HERE/../../content/catalogues" > /tmp/pts.txt <<'PY'
import json, os, sys
mode, wl = sys.argv[1].split(':'); w, l = map(int, wl.split('-'))
cat = json.load(open(os.path.join(sys.argv[2], '%s.json' % mode)))
h = cat['worlds'][w-1]['levels'][l-1]['pathHint']
print("%g,%g %g,%g" % (h[0][0], h[0][1], h[-1][0], h[-1][1]))
PY
"$HERE"/play.sh "$L" "" $(cat /tmp/pts.txt)
