#!/usr/bin/env bash
# End to end: the bot plays the whole game in the real executable from a fresh store, starting at the
# intro and going by touch through the loading screen, the title screen and the room carousel into
# every room that has content, and must win each, leaving the progress stored.
# usage: autoplay_game.sh TIDYROOMS SEED [WxH [OPTION...]]  (options of the run, such as --reduced-motion)
set -euo pipefail
game=$1 seed=$2 size=${3:-1920x1080}
extra=("${@:4}")
store=$(mktemp -d)/prefs.sqlite
log=$(dirname "$store")/log.txt
trap 'rm -rf "$(dirname "$store")"' EXIT

out=$("$game" --headless --autoplay --seed "$seed" --size "$size" --prefs "$store" --log "$log" "${extra[@]}" 2>"$store.err") || true
echo "$out"
# A lost game leaves its replay: the command that plays the very run again.
grep '^tidyrooms: replay this run' "$store.err" || true
for option in "${extra[@]}"; do
  if [[ $option == --reduced-motion ]]; then
    grep -qx "reduced motion: on" "$log" || { echo "the run's motion was not reduced"; exit 1; }
  fi
done
for scene in Intro Splash Home Map Room; do
  grep -qx "scene: $scene" "$log" || { echo "never saw $scene"; exit 1; }
done
last=$(tail -n 1 <<<"$out")
[[ $last =~ ^game:\ won\ ([0-9]+)\ of\ ([0-9]+)\ rooms\ in\ [0-9.]+\ s$ ]] || { echo "not won"; exit 1; }
rooms=${BASH_REMATCH[1]}
[[ $(grep -c '^room [0-9]*: won' <<<"$out") == "$rooms" ]] || { echo "room lines missing"; exit 1; }

prefs=$("$game" --prefs "$store" --print-prefs)
echo "$prefs"
# Each room won opens the next; the last room opens none.
unlocked=$((rooms < 8 ? rooms + 1 : 8))
grep -qx "LastLevel=$unlocked" <<<"$prefs" || { echo "LastLevel=$unlocked not stored"; exit 1; }
grep -qx "TUTORIAL=1" <<<"$prefs" || { echo "TUTORIAL not stored"; exit 1; }
grep -qx "appStartedNumber=1" <<<"$prefs" || { echo "launch not counted"; exit 1; }
