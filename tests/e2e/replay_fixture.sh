#!/usr/bin/env bash
# Plays a recorded run back headless: it must end as it did when it was recorded (tidyrooms compares
# its result lines and the game's state with the recording's and fails otherwise). The game may be any
# build: the sanitizer build, the optimised one, or the browser build under node (`node tidyrooms.js`).
# usage: replay_fixture.sh FILE [--if-built] GAME [ARGUMENTS BEFORE THE GAME'S OWN]
set -uo pipefail
replay=$1
shift
# The optimised build is there once someone built it (PRESET=release scripts/build): --if-built skips
# the run without it. Every other build is one the tests always have.
if_built=
[ "${1:-}" = --if-built ] && { if_built=1; shift; }
game=("$@")
if [ ! -e "${game[-1]}" ]; then
  [ -n "$if_built" ] && { echo "no build at ${game[-1]}: skipped"; exit 77; }
  echo "no build at ${game[-1]} (scripts/test makes it)"
  exit 1
fi
"${game[@]}" --headless --replay "$replay"
rc=$?
if [ $rc -ne 0 ]; then
  # The recording's own options give the command that records it anew, for a change of play meant so.
  options=$(sed -n 's/^option //p' "$replay" | tr '\n' ' ')
  if grep -qx 'run window' "$replay"; then
    echo "if the game now plays otherwise on purpose, record it anew in a window (under xvfb-run -a):"
    echo "  ${game[*]} ${options}--uncapped --record $replay"
  else
    echo "if the game now plays otherwise on purpose, record it anew:"
    echo "  ${game[*]} --headless ${options}--record $replay"
  fi
fi
exit $rc
