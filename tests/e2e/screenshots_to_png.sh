#!/usr/bin/env bash
# Turns the end-to-end driver's BMP screenshots in <folder> into PNG files beside them.
set -euo pipefail
folder=$1
shopt -s nullglob
for bmp in "$folder"/*.bmp; do
    convert "$bmp" "${bmp%.bmp}.png"
    rm -f "$bmp"
    echo "screenshot: ${bmp%.bmp}.png"
done
