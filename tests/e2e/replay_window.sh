#!/usr/bin/env bash
# A run in a window (under a virtual X display), recorded with its frame times and its sleeps on a
# still screen as they came, plays back to the same end headless and in a window; --record without a
# file puts a window's replay in the user's data folder.
# usage: replay_window.sh TIDYROOMS
set -uo pipefail
game=$1
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing (scripts/setup installs xvfb and xauth)"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
unset SDL_VIDEODRIVER
export XDG_DATA_HOME=$dir/data
windowed() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }
fail() { echo "$1"; cat "$dir"/*.err 2>/dev/null; exit 1; }

windowed "$game" --room 1 --monkey 12 --seed 4 --uncapped --log "$dir/log" --record "$dir/run.replay" \
  >"$dir/recorded" 2>"$dir/recorded.err" || fail "the windowed run failed"
cat "$dir/recorded"
grep -q '^[0-9]* step ' "$dir/run.replay" || fail "the windowed run recorded no frame times"
SDL_VIDEODRIVER=dummy "$game" --headless --replay "$dir/run.replay" >"$dir/headless" 2>"$dir/headless.err" ||
  fail "the headless replay failed"
cmp "$dir/recorded" "$dir/headless" || fail "the headless replay said other lines"
windowed "$game" --replay "$dir/run.replay" --uncapped --log "$dir/log" >"$dir/window" 2>"$dir/window.err" ||
  fail "the windowed replay failed"
cmp "$dir/recorded" "$dir/window" || fail "the windowed replay said other lines"

# A still screen sleeps between its changes: the replay gives the game the recorded sleeps too.
windowed "$game" --scene Map --seconds 3 --log "$dir/log" --record "$dir/still.replay" 2>"$dir/still.err" ||
  fail "the still screen's run failed"
grep -q '^[0-9]* idle ' "$dir/still.replay" || fail "the still screen recorded no sleep"
SDL_VIDEODRIVER=dummy "$game" --headless --replay "$dir/still.replay" 2>"$dir/still-replay.err" ||
  fail "the still screen's replay failed"

windowed "$game" --frames 20 --uncapped --log "$dir/log" --record 2>"$dir/own.err" || fail "the player's run failed"
kept=$(sed -n 's/^tidyrooms: replay this run with: tidyrooms --replay //p' "$dir/own.err")
[[ $kept == "$XDG_DATA_HOME"/TidyRooms/tidyrooms/replays/*.replay && -f $kept ]] ||
  fail "the player's replay is not in the data folder: '$kept'"
SDL_VIDEODRIVER=dummy "$game" --headless --replay "$kept" 2>"$dir/own-replay.err" || fail "the player's replay failed"
echo "recorded in a window; played back headless and in a window to the same end"
