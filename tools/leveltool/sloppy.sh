#!/bin/bash
# sloppy.sh MODE:W-L: drag straight from the rope's start to the anchor (the careless rope), with
# play.sh; it writes into $LEVELTOOL_OUT (a new temporary folder when unset).
set -euo pipefail
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"

[ $# -eq 1 ] || die "usage: sloppy.sh MODE:W-L"
check_level "$1"
ends="$(python3 - "$1" "$leveltool/../../content/catalogues" <<'PY'
import json, os, sys
mode, wl = sys.argv[1].split(':'); w, l = map(int, wl.split('-'))
with open(os.path.join(sys.argv[2], '%s.json' % mode)) as f:
    cat = json.load(f)
try:
    h = cat['worlds'][w-1]['levels'][l-1]['pathHint']
except IndexError:
    sys.exit("sloppy.sh: the %s catalogue has no level %d-%d" % (mode, w, l))
print("%g,%g %g,%g" % (h[0][0], h[0][1], h[-1][0], h[-1][1]))
PY
)"
read -r -a points <<<"$ends"
"$leveltool/play.sh" "$1" "" "${points[@]}"
