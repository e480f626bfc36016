#!/usr/bin/env bash
# The browser build and the desktop build stay one game: under node, tidyrooms.js plays the same room
# with the same seed to the same result line as the native executable.
# usage: node_matches_native.sh TIDYROOMS TIDYROOMS_JS
set -euo pipefail
native=$1 web=$2
[ -f "$web" ] || { echo "no browser build at $web (scripts/web builds it)"; exit 1; }
run=(--headless --autoplay --room 1 --seed 5)
desktop=$("$native" "${run[@]}" 2>/dev/null)
browser=$(node "$web" "${run[@]}" 2>/dev/null)
echo "native: $desktop"
echo "wasm:   $browser"
[[ $desktop =~ ^room\ 1:\ won\  ]] || { echo "the native build did not win"; exit 1; }
[ "$browser" = "$desktop" ] || { echo "the two builds differ"; exit 1; }
