#!/usr/bin/env bash
# The leak check of a windowed sanitizer run under a virtual X display: the game and a small probe
# end with nothing reported (system libraries' leaks suppressed, the display driver still loaded at
# the report), and the probe's deliberately lost allocation still fails the run.
# usage: leak_check.sh TIDYROOMS LEAK_PROBE SUPPRESSIONS
set -uo pipefail
game=$1 probe=$2 suppressions=$3
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing (scripts/setup installs xvfb and xauth)"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$suppressions SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
windowed() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }
failed=0

windowed "$game" --seconds 1 --size 640x480 --prefs "$dir/prefs.sqlite" --log "$dir/log" >"$dir/game" 2>&1
rc=$?
if [ $rc -ne 0 ] || grep -q LeakSanitizer "$dir/game"; then
    echo "a windowed run of the game ended with $rc:"; cat "$dir/game"; failed=1
fi

windowed "$probe" >"$dir/probe" 2>&1
rc=$?
if [ $rc -ne 0 ] || grep -q LeakSanitizer "$dir/probe"; then
    echo "the probe without a leak ended with $rc:"; cat "$dir/probe"; failed=1
fi

windowed "$probe" --leak >"$dir/leak" 2>&1
rc=$?
if [ $rc -eq 0 ] || ! grep -q "Direct leak of 64 byte(s) in 1 object(s)" "$dir/leak"; then
    echo "the probe's lost allocation was not reported (exit $rc):"; cat "$dir/leak"; failed=1
fi
exit $failed
