#!/bin/sh
# Plays every level headless with its recorded solution and compares each report, without its
# wall-clock time, with tests/app/solve-outcomes.txt: the same frames, robbers, stars and crown.
# Work that should only make the game faster must leave this table as it is; a change to a
# level or to the rules changes it on purpose (write the new table with --write).
#
#   solve-outcomes.sh MARROWBY EXPECTED [--write]
set -u
game="$1"
expected="$2"
d="$(mktemp -d)"
trap 'rm -rf "$d"' EXIT
sed 's/.*"level":"\([^"]*\)".*/\1/' "$expected" | while read -r level; do
  "$game" --headless --level "$level" --solve --data-dir "$d/$level" 2>/dev/null | grep '^{' |
    sed 's/,"wall_seconds":[0-9.eE+-]*//' || echo "{\"level\":\"$level\",\"outcome\":\"no report\"}"
done >"$d/actual"
if [ "${3:-}" = "--write" ]; then
  cp "$d/actual" "$expected"
  exit 0
fi
if ! diff -u "$expected" "$d/actual"; then
  echo "solve-outcomes: a level's solved run differs from $expected (lines with + are this build's)" >&2
  exit 1
fi
