#!/usr/bin/env bash
# Draws the bare program's stand-in art into a folder: a 1920x1080 background and 40 item sprites of
# 150 px, PNG, rasterised as the game's own art is (rsvg-convert).
#     bench/make-bare-sprites.sh FOLDER
set -euo pipefail
out=${1:?usage: make-bare-sprites.sh FOLDER}
mkdir -p "$out"
cat >"$out/bg.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080"><rect width="1920" height="1080" fill="#f6ead8"/><rect y="760" width="1920" height="320" fill="#d9b99b"/><rect x="200" y="200" width="500" height="400" rx="30" fill="#a7c7e7" stroke="#5b4a5e" stroke-width="8"/></svg>
SVG
rsvg-convert "$out/bg.svg" -o "$out/bg.png"
for i in $(seq 0 39); do
  hue=$(((i * 37) % 360))
  cat >"$out/item$i.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="150" height="150"><rect x="10" y="20" width="130" height="110" rx="22" fill="hsl($hue,60%,75%)" stroke="#5b4a5e" stroke-width="6"/><circle cx="75" cy="75" r="25" fill="hsl($(((hue + 180) % 360)),55%,70%)"/></svg>
SVG
  rsvg-convert "$out/item$i.svg" -o "$out/item$i.png"
done
rm -f "$out"/*.svg
