#!/usr/bin/env bash
# Builds SkeinLight for Windows and runs it under Wine.
#  - With a display ($DISPLAY reachable): runs on it until you choose Exit.
#  - Without one: runs on a virtual Xvfb display with some traffic, saves a screenshot
#    every few seconds and prints each file's name; stops after SKEIN_RUN_SECONDS
#    (default 60) or Ctrl-C. As root the traffic goes through a network namespace of its
#    own, more down than up with a burst every 20 s, so the screenshots show both lines
#    and the maximum following; without root it goes over loopback, where every byte
#    counts both ways and only the upload colour shows.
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
    skein_wine_environment "$run_root/wine/prefix" "$run_root/wine/home"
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
seconds=${SKEIN_RUN_SECONDS:-60}
traffic=
traffic_dir="$run_root/traffic"
rm -rf "$traffic_dir"
mkdir -p "$traffic_dir"
stop_traffic() {
    touch "$traffic_dir/stop"
        wait "$traffic" 2>/dev/null || true
}
trap 'stop_traffic; skein_cleanup' EXIT
traffic_state=
if [[ $(id -u) -eq 0 ]] && command -v ip >/dev/null; then
    # 10 Mb/s down and 1.2 Mb/s up, five times that for two seconds of every twenty.
    tests/e2e/two_way_traffic.sh "$traffic_dir" 1250000 150000 "$((seconds + 10))" 20 5 &
    traffic=$!
    for _ in $(seq 50); do
        [[ -f "$traffic_dir/state" ]] && break
        sleep 0.1
    done
    traffic_state=$(cat "$traffic_dir/state" 2>/dev/null || true)
fi
if [[ $traffic_state == ready* ]]; then
    echo "== traffic through a network namespace of its own: 10 Mb/s down, 1.2 Mb/s up, bursts"
else
    if [[ -n $traffic ]]; then
        stop_traffic
    fi
    echo "== traffic over loopback (${traffic_state:-not root}): it counts every byte as" \
        "received and as sent, so the upload colour covers the download line"
    scripts/loopback-traffic.sh "$seconds" &
    traffic=$!
fi
scripts/wine-exec.sh "$exe" &
meter=$!
end=$((SECONDS + seconds))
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
