#!/usr/bin/env bash
# End to end: the bot plays a room in the real executable from a fresh store (the tutorial included)
# and must win it, leaving the unlocked room (none after the last) and the finished tutorial stored.
# With "relax" the room is played without a countdown and its line says so instead of the allowance.
# usage: autoplay_room.sh TIDYROOMS ROOM SEED [WxH] [relax]
set -euo pipefail
game=$1 room=$2 seed=$3 size=${4:-1920x1080} mode=${5:-}
store=$(mktemp -d)/prefs.sqlite
trap 'rm -rf "$(dirname "$store")"' EXIT

relax=()
[[ $mode == relax ]] && relax=(--relax)
line=$("$game" --headless --autoplay --room "$room" --seed "$seed" --size "$size" --prefs "$store" "${relax[@]}" \
  2>"$store.err") || true
echo "$line"
# A lost room leaves its replay: the command that plays the very run again.
grep '^tidyrooms: replay this run' "$store.err" || true
if [[ $mode == relax ]]; then
  [[ $line =~ ^room\ $room:\ won\ ([0-9]+)/([0-9]+)\ tasks\ in\ [0-9.]+\ s,\ relaxed$ ]] || { echo "not won relaxed"; exit 1; }
  [[ ${BASH_REMATCH[1]} == "${BASH_REMATCH[2]}" ]] || { echo "tasks missing"; exit 1; }
else
  [[ $line =~ ^room\ $room:\ won\ ([0-9]+)/([0-9]+)\ tasks\ in\ [0-9.]+\ s\ of\ ([0-9]+)\ s$ ]] || { echo "not won"; exit 1; }
  [[ ${BASH_REMATCH[1]} == "${BASH_REMATCH[2]}" ]] || { echo "tasks missing"; exit 1; }
  # Each room has 15 s less than the one before it, from 285 s for room 1.
  [[ ${BASH_REMATCH[3]} == $((300 - 15 * room)) ]] || { echo "the room's time is not $((300 - 15 * room)) s"; exit 1; }
fi

prefs=$("$game" --prefs "$store" --print-prefs)
echo "$prefs"
if ((room < 8)); then
  grep -qx "LastLevel=$((room + 1))" <<<"$prefs" || { echo "LastLevel not stored"; exit 1; }
else
  # The last room opens no further room: its win stores no LastLevel (a fresh store had none).
  ! grep -q "^LastLevel=" <<<"$prefs" || { echo "the last room stored a LastLevel"; exit 1; }
fi
grep -qx "TUTORIAL=1" <<<"$prefs" || { echo "TUTORIAL not stored"; exit 1; }
