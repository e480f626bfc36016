#!/bin/sh
# Rewrites a PNG with a palette of its own colours where that loses nothing a player could see
# (pngquant's quality 80 to 100); an image that would not get smaller, or not look the same, is kept.
pngquant --force --ext .png --quality 80-100 --speed 3 --skip-if-larger "$1"
status=$?
[ $status -eq 0 ] || [ $status -eq 98 ] || [ $status -eq 99 ]
