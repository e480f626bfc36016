#!/usr/bin/env bash
# End to end: SIGINT and SIGTERM end a headless run that would otherwise last for hours, at the next
# frame, with exit 1, a line saying why, and what it stored readable afterwards.
# usage: stop_signal.sh TIDYROOMS
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

for signal in INT TERM; do
    store=$dir/$signal.sqlite
    "$game" --headless --room 1 --frames 5 --prefs "$store" >/dev/null 2>&1  # stores SoundOn
    "$game" --headless --room 1 --seconds 100000 --prefs "$store" >/dev/null 2>"$dir/err" &
    pid=$!
    sleep 2
    kill -s "$signal" "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        kill -s KILL "$pid"
        echo "SIG$signal did not stop the run"
        exit 1
    fi
    rc=0
    wait "$pid" || rc=$?
    [[ $rc == 1 ]] || { echo "SIG$signal: exit $rc, not 1"; exit 1; }
    grep -qx "tidyrooms: stopped by SIG$signal" "$dir/err" || { echo "SIG$signal: no line says why"; exit 1; }
    "$game" --prefs "$store" --print-prefs | grep -qx "SoundOn=1" || { echo "SIG$signal: the store lost SoundOn"; exit 1; }
done
# A bot stopped by a signal has neither won nor lost: its line says where the signal found it.
"$game" --headless --autoplay --seed 1 >"$dir/out" 2>/dev/null &
pid=$!
sleep 2
kill -s TERM "$pid"
rc=0
wait "$pid" || rc=$?
[[ $rc == 1 ]] || { echo "the stopped bot: exit $rc, not 1"; exit 1; }
grep -qE "^game: stopped by SIGTERM (before the first room|in room [0-9]|after room [0-9])" "$dir/out" ||
    { echo "the stopped bot says: $(tail -1 "$dir/out")"; exit 1; }
if grep -q "lost" "$dir/out"; then echo "the stopped bot says it lost: $(cat "$dir/out")"; exit 1; fi
echo "both signals stop the run cleanly, and a bot's line says where it was stopped"
