# shellcheck shell=bash
# Shared by run.sh, play.sh and sloppy.sh (sourced, not run).
#
# LEVELTOOL_OUT names the folder they write into: pictures, pointer scripts, and one data folder
# per game run (its log, saves, and the game's own output). Unset, each script makes a new
# temporary folder and says where it is.

leveltool="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
game="$leveltool/../../build/app/marrowby"

die() {
  echo "$(basename "$0"): $*" >&2
  exit 2
}

check_level() {
  [[ "$1" =~ ^(standard|hard):[1-9][0-9]*-[1-9][0-9]*$ ]] ||
    die "a level is MODE:W-L, such as standard:1-3 or hard:1-2, not '$1'"
}

check_frame() {
  [[ "$1" =~ ^[0-9]+$ ]] || die "a frame is a whole number, not '$1'"
}

# Sets $out to the output folder (made when missing) and exports it to the scripts run next.
use_out_folder() {
  if [ -n "${LEVELTOOL_OUT:-}" ]; then
    out="$LEVELTOOL_OUT"
    mkdir -p -- "$out"
  else
    out="$(mktemp -d "${TMPDIR:-/tmp}/leveltool.XXXXXX")"
  fi
  export LEVELTOOL_OUT="$out"
}

# run_game ARGS...: one headless run of the game with a fresh data folder, kept in $data. The
# game's standard output goes to $data/stdout.txt, its standard error to $data/stderr.txt.
run_game() {
  [ -x "$game" ] || die "there is no game at $game; build it first with scripts/build.sh"
  data="$(mktemp -d "$out/data.XXXXXX")"
  local status=0
  timeout 120 "$game" --headless --data-dir "$data" "$@" >"$data/stdout.txt" 2>"$data/stderr.txt" || status=$?
  if [ "$status" -ne 0 ]; then
    grep -h '^marrowby:' "$data/stderr.txt" >&2 || true
    echo "$(basename "$0"): the game ended with status $status; see $data/stderr.txt" >&2
  fi
}
