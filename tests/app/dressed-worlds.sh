#!/bin/sh
# Plays the same levels dressed as each of the five worlds and checks that the look changes
# nothing of the play: each world's solved run gives the same report (frames, robbers, stars,
# crown) as the first world's, and no dressed piece is left without a picture of its world.
# The levels are copies of shipped ones in a catalogue of five worlds, inside a content folder
# that links everything else to the shipped content.
#
#   dressed-worlds.sh MARROWBY CONTENT [PICTURES]
# With PICTURES, a mid-run picture of each level in each world is written there
# (world<W>-<L>.png).
set -u
game="$1"
content="$2"
pictures="${3:-}"
levels="Hard/1-4 Standard/1-10 Standard/1-6"
d="$(mktemp -d)"
trap 'rm -rf "$d"' EXIT

mkdir -p "$d/content/catalogues" "$d/content/templates/Levels/Dressed"
for entry in "$content"/*; do
  case "$(basename "$entry")" in catalogues | templates) ;; *) ln -s "$entry" "$d/content/" ;; esac
done
for entry in "$content"/templates/*; do
  [ "$(basename "$entry")" = Levels ] || ln -s "$entry" "$d/content/templates/"
done
for entry in "$content"/templates/Levels/*; do ln -s "$entry" "$d/content/templates/Levels/"; done
ln -s "$content/catalogues/hard.json" "$d/content/catalogues/hard.json"

# One world per look, each with copies of the chosen levels (a catalogue names each template once).
{
  printf '{"worldType": "Standard", "worlds": [\n'
  for w in 1 2 3 4 5; do
    [ "$w" = 1 ] || printf ',\n'
    printf '{"worldId": %s, "levels": [' "$w"
    n=0
    for level in $levels; do
      n=$((n + 1))
      cp "$content/templates/Levels/$level.json" "$d/content/templates/Levels/Dressed/$w-$n.json"
      # The level's entry as the shipped catalogue has it, pointed at the copy.
      mode=$(echo "$level" | cut -d/ -f1 | tr 'A-Z' 'a-z')
      entry=$(grep "\"Levels/$level\"" "$content/catalogues/$mode.json" | sed 's/^ *//; s/,$//')
      [ "$n" = 1 ] || printf ', '
      printf '%s' "$entry" | sed "s|\"Levels/$level\"|\"Levels/Dressed/$w-$n\"|"
    done
    printf ']}'
  done
  printf '\n]}\n'
} >"$d/content/catalogues/standard.json"

status=0
for w in 1 2 3 4 5; do
  n=0
  for level in $levels; do
    n=$((n + 1))
    "$game" --headless --content-dir "$d/content" --level "standard:$w-$n" --solve --data-dir "$d/data" \
      >"$d/out" 2>"$d/err"
    report=$(grep '^{' "$d/out" | sed 's/"level":"[^"]*",//; s/,"wall_seconds":[0-9.eE+-]*//')
    if [ -z "$report" ]; then
      echo "dressed-worlds: $level in world $w gave no report:" >&2
      cat "$d/err" >&2
      status=1
    elif [ "$w" = 1 ]; then
      echo "$report" >"$d/expected-$n"
    elif [ "$report" != "$(cat "$d/expected-$n")" ]; then
      echo "dressed-worlds: $level plays differently in world $w: $report, not $(cat "$d/expected-$n")" >&2
      status=1
    fi
    if grep -q "keeps its template picture" "$d/err" "$d/out"; then
      echo "dressed-worlds: $level in world $w has pieces without a picture of their world:" >&2
      grep "keeps its template picture" "$d/err" "$d/out" >&2
      status=1
    fi
    if [ -n "$pictures" ]; then
      mkdir -p "$pictures"
      "$game" --headless --content-dir "$d/content" --level "standard:$w-$n" --solve --frames 300 \
        --data-dir "$d/data" --screenshot "$pictures/world$w-$n.png" >/dev/null 2>&1 || status=1
    fi
  done
done
exit $status
