#!/bin/sh
# Plays every level headless with its recorded solution and compares each report, without its
# wall-clock time, with tests/app/solve-outcomes.txt: the same frames, robbers, stars and crown.
# The levels are those of the shipped catalogues, so a level without its line fails.
# Work that should only make the game faster must leave this table as it is; a change to a
# level or to the rules changes it on purpose (write the new table with --write).
#
#   solve-outcomes.sh MARROWBY EXPECTED [--write]
set -u
game="$1"
expected="$2"
d="$(mktemp -d)"
trap 'rm -rf "$d"' EXIT
# Every level of both catalogues, in order: a new level is played too (and fails until its line
# is written).
content="$(dirname "$0")/../../content"
python3 - "$content" >"$d/levels" <<'PY' || exit 1
import json, sys
for mode in ("standard", "hard"):
    with open("%s/catalogues/%s.json" % (sys.argv[1], mode), encoding="utf-8") as f:
        for w, world in enumerate(json.load(f)["worlds"], 1):
            for n in range(1, len(world["levels"]) + 1):
                print("%s:%d-%d" % (mode, w, n))
PY
while read -r level; do
  "$game" --headless --level "$level" --solve --data-dir "$d/$level" 2>/dev/null | grep '^{' |
    sed 's/,"wall_seconds":[0-9.eE+-]*//' || echo "{\"level\":\"$level\",\"outcome\":\"no report\"}"
done <"$d/levels" >"$d/actual"
if [ "${3:-}" = "--write" ]; then
  cp "$d/actual" "$expected"
  exit 0
fi
if ! diff -u "$expected" "$d/actual"; then
  echo "solve-outcomes: a level's solved run differs from $expected (lines with + are this build's)" >&2
  exit 1
fi
