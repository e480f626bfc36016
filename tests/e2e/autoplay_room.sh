#!/usr/bin/env bash
# End to end: the bot plays a room in the real executable from a fresh store (the tutorial included)
# and must win it, leaving the unlocked room and the finished tutorial stored.
# usage: autoplay_room.sh TIDYROOMS ROOM SEED [WxH]
set -euo pipefail
game=$1 room=$2 seed=$3 size=${4:-1920x1080}
store=$(mktemp -d)/prefs.sqlite
trap 'rm -rf "$(dirname "$store")"' EXIT

line=$("$game" --headless --autoplay --room "$room" --seed "$seed" --size "$size" --prefs "$store" 2>/dev/null)
echo "$line"
[[ $line =~ ^room\ $room:\ won\ ([0-9]+)/([0-9]+)\ tasks\ in\ [0-9.]+\ s\ of\ ([0-9]+)\ s$ ]] || { echo "not won"; exit 1; }
[[ ${BASH_REMATCH[1]} == "${BASH_REMATCH[2]}" ]] || { echo "tasks missing"; exit 1; }
# Each room gives 15 s less than the one before, from 285 s in room 1.
[[ ${BASH_REMATCH[3]} == $((300 - 15 * room)) ]] || { echo "played against the wrong time"; exit 1; }

prefs=$("$game" --prefs "$store" --print-prefs)
echo "$prefs"
grep -qx "LastLevel=$((room + 1))" <<<"$prefs" || { echo "LastLevel not stored"; exit 1; }
grep -qx "TUTORIAL=1" <<<"$prefs" || { echo "TUTORIAL not stored"; exit 1; }
