#!/usr/bin/env bash
# Builds SkeinLight for Windows and runs it under Wine.
#  - With a display ($DISPLAY reachable): runs on it until you choose Exit.
#  - Without one: runs on a virtual Xvfb display with some loopback traffic, saves a
#    screenshot every few seconds and prints each file's name; stops after
#    SKEIN_RUN_SECONDS (default 60) or Ctrl-C.
# Wine runs in a prefix of its own under build/run/ (never ~/.wine); settings persist
# there between runs. SKEIN_FRESH=1 starts from an empty prefix (first-run message again).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/wine-env.sh

skein_install_deps
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target SkeinLight
exe="$PWD/build/windows/app/SkeinLight.exe"

run_root="$PWD/build/run"
mkdir -p "$run_root"
if [[ "${SKEIN_FRESH:-0}" == 1 || ! -d "$run_root/wine/prefix" ]]; then
    skein_wine_prefix "$run_root/wine"
else
    export WINEARCH=win64 WINEDEBUG=-all HOME="$run_root/wine/home" \
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEPREFIX="$run_root/wine/prefix"
fi
trap skein_cleanup EXIT

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
    echo "== running on $DISPLAY (right-click the meter for its menu; Exit ends it)"
    scripts/wine-exec.sh "$exe"
    exit 0
fi

shots="$run_root/screenshots"
rm -rf "$shots"
mkdir -p "$shots"
skein_xvfb "$run_root/xvfb.log"
echo "== no display: running on virtual display $DISPLAY; screenshots go to $shots"
scripts/loopback-traffic.sh "${SKEIN_RUN_SECONDS:-60}" &
traffic=$!
scripts/wine-exec.sh "$exe" &
meter=$!
end=$((SECONDS + ${SKEIN_RUN_SECONDS:-60}))
n=0
while ((SECONDS < end)) && kill -0 "$meter" 2>/dev/null; do
    sleep 5
    n=$((n + 1))
    shot=$(printf '%s/meter-%03d.png' "$shots" "$n")
    import -window root "$shot"
    echo "screenshot: $shot"
    # A first run greets with a message box; on a virtual display nobody can close it.
    if ((n == 1)); then
        xdotool key Return 2>/dev/null || true
    fi
done
kill "$traffic" 2>/dev/null || true
