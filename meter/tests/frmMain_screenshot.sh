#!/usr/bin/env bash
# Screenshot of frmMain as designed, from the X server under Wine: starts the demo in the
# test run's prefix and display, waits until it has painted, takes the screen with
# ImageMagick, cuts out the window and checks a few of its pixels.
# Usage: frmMain_screenshot.sh <wine-exec> <demo.exe> <output folder>
set -euo pipefail
wine_exec=$1 demo=$2 out=$3
: "${DISPLAY:?needs the test run's Xvfb display}" "${WINEPREFIX:?needs the test run's prefix}"
mkdir -p "$out"
ready="$out/frmMain-demo.ready" stop="$out/frmMain-demo.stop"
rm -f "$ready" "$stop" "$out/frmMain-design.png" "$out/frmMain-design-screen.png"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

"$wine_exec" "$demo" "$(windows_path "$ready")" "$(windows_path "$stop")" &
demo_pid=$!
trap 'touch "$stop"; wait "$demo_pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 300); do
    [[ -s "$ready" ]] && break
    kill -0 "$demo_pid" 2>/dev/null || { echo "the demo ended before showing its window" >&2; exit 1; }
    sleep 0.1
done
[[ -s "$ready" ]] || { echo "the demo did not show its window" >&2; exit 1; }
read -r left top width height < <(tr -d '\r' <"$ready")
echo "frmMain at $left,$top size ${width}x$height"

import -window root "$out/frmMain-design-screen.png"
convert "$out/frmMain-design-screen.png" -crop "${width}x${height}+${left}+${top}" +repage \
    "$out/frmMain-design.png"
echo "screenshot: $out/frmMain-design.png"

[[ "$width" == 181 && "$height" == 91 ]] || { echo "expected 181x91 pixels" >&2; exit 1; }
pixel() {
    convert "$out/frmMain-design.png" -format \
        "%[fx:int(255*p{$1,$2}.r+.5)],%[fx:int(255*p{$1,$2}.g+.5)],%[fx:int(255*p{$1,$2}.b+.5)]" info:
}
expect_pixel() {
    local got
    got=$(pixel "$1" "$2")
    [[ "$got" == "$3" ]] || { echo "pixel $1,$2 is $got, expected $3 ($4)" >&2; exit 1; }
}
expect_pixel 4 4 255,255,255 "Picture2, white"
expect_pixel 178 40 255,255,255 "Picture2's last column"
expect_pixel 179 40 255,255,128 "window background right of Picture2: 8454143 is light yellow"
expect_pixel 90 85 255,255,128 "the 30-twip strip under Picture2"
# The captions are drawn: their areas hold more than the white background.
colours=$(convert "$out/frmMain-design.png" -crop 22x14+8+8 +repage -format %k info:)
[[ "$colours" -gt 1 ]] || { echo "Label9 shows no text" >&2; exit 1; }
colours=$(convert "$out/frmMain-design.png" -crop 34x14+8+56 +repage -format %k info:)
[[ "$colours" -gt 1 ]] || { echo "Label1 shows no text" >&2; exit 1; }
echo "frmMain screenshot checked"
