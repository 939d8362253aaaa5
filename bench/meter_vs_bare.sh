#!/usr/bin/env bash
# The meter's cost next to a bare window: builds the Windows programs, then runs under Wine,
# one after the other and with the same loopback traffic, SkeinLight and a bare Win32
# window (a pop-up with a one-second timer that does nothing), each for SKEIN_BENCH_SECONDS
# (60) seconds, and prints for both their CPU seconds and peak working set and the
# differences, against the goals: at most 0.1 % of one core (0.06 s over 60 s) and 1 MiB
# more than the bare window. Also prints the program's stripped size (goal 256 KiB) and the
# DLLs it imports, and saves a screenshot of the meter at the end of its run.
#
# Uses the windows preset's build tree (build/windows) unless SKEIN_BENCH_BUILD names
# another Windows build tree. Wine runs in a fresh prefix of its own under
# <build>/bench/wine, on an Xvfb display of its own; both end with the script.
# Exit status: 0 when every goal is met, 3 when one is missed, 1 when a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/wine-env.sh

seconds=${SKEIN_BENCH_SECONDS:-60}
if [[ -n "${SKEIN_BENCH_BUILD:-}" ]]; then
    build=$(realpath "$SKEIN_BENCH_BUILD")
else
    skein_install_deps
    cmake --preset windows >/dev/null
    build=$PWD/build/windows
fi
cmake --build "$build" -j "$(nproc)" --target SkeinLight bench_bare_window bench_measure >/dev/null

meter_exe=$build/app/SkeinLight.exe
bare_exe=$build/bench/bench_bare_window.exe
measure_exe=$build/bench/bench_measure.exe
out=$build/bench/results
shots=$build/screenshots
mkdir -p "$out" "$shots"

trap skein_cleanup EXIT
skein_wine_prefix "$build/bench/wine"
skein_xvfb "$build/bench/wine/xvfb.log"
# Not a first run: no greeting box to close, nothing for the meter to write.
wine reg add 'HKCU\Software\SkeinLight\settings' /v info /t REG_SZ /d 1 /f >/dev/null 2>&1
wineserver -w

winpath() { echo "Z:${1//\//\\}"; }

# measure <name> <exe>: runs it for $seconds with loopback traffic; figures in $out/<name>.txt
measure() {
    local name=$1 exe=$2
    scripts/loopback-traffic.sh "$((seconds + 5))" &
    local traffic=$!
    sleep 1
    local shot=
    if [[ $name == meter ]]; then
        # The meter near the end of its run: a graph of the whole run.
        (sleep "$((seconds - 2))" && import -window root "$shots/bench-meter-full.png" &&
            convert "$shots/bench-meter-full.png" -trim +repage -bordercolor black -border 16 \
                "$shots/bench-meter.png") &
        shot=$!
    fi
    local status=0
    scripts/wine-exec.sh "$measure_exe" "$seconds" "$(winpath "$exe")" >"$out/$name.txt" || status=$?
    kill "$traffic" 2>/dev/null || true
    wait "$traffic" 2>/dev/null || true
    # Only our own children: a bare `wait` would wait for the Xvfb as well.
    [[ -n $shot ]] && { wait "$shot" || true; }
    wineserver -w
    if ((status != 0)); then
        echo "bench: measuring $name failed" >&2
        exit 1
    fi
}

echo "== $seconds s each, with loopback traffic (scripts/loopback-traffic.sh)"
measure meter "$meter_exe"
measure bare "$bare_exe"

figure() { awk -v k="$2" '$1 == k { print $2 }' "$out/$1.txt"; }
meter_cpu=$(figure meter cpu_seconds)
bare_cpu=$(figure bare cpu_seconds)
meter_peak=$(figure meter peak_working_set_bytes)
bare_peak=$(figure bare peak_working_set_bytes)
size=$(stat -c %s "$meter_exe")
stripped=$(mktemp)
x86_64-w64-mingw32-strip -o "$stripped" "$meter_exe"
stripped_size=$(stat -c %s "$stripped")
rm -f "$stripped"

status=0
python3 - "$seconds" "$meter_cpu" "$bare_cpu" "$meter_peak" "$bare_peak" "$stripped_size" <<'PY' || status=$?
import sys
seconds, meter_cpu, bare_cpu = float(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
meter_peak, bare_peak, stripped = int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
cpu_goal = 0.001 * seconds
mem_goal = 1 << 20
size_goal = 256 << 10
cpu_diff, mem_diff = meter_cpu - bare_cpu, meter_peak - bare_peak
def verdict(ok): return "met" if ok else "MISSED"
print(f"{'':24}{'meter':>14}{'bare window':>14}{'difference':>14}")
print(f"{'CPU seconds':24}{meter_cpu:14.3f}{bare_cpu:14.3f}{cpu_diff:14.3f}"
      f"   goal <= {cpu_goal:.3f} s ({100 * cpu_diff / seconds:.3f} % of a core): {verdict(cpu_diff <= cpu_goal)}")
print(f"{'peak working set KiB':24}{meter_peak / 1024:14.0f}{bare_peak / 1024:14.0f}{mem_diff / 1024:14.0f}"
      f"   goal <= 1024 KiB: {verdict(mem_diff <= mem_goal)}")
print(f"{'stripped .exe KiB':24}{stripped / 1024:14.1f}"
      f"{'':28}   goal <= 256 KiB: {verdict(stripped <= size_goal)}")
ok = cpu_diff <= cpu_goal and mem_diff <= mem_goal and stripped <= size_goal
sys.exit(0 if ok else 3)
PY
echo "== SkeinLight.exe: $size bytes as built, $stripped_size stripped; imports:"
x86_64-w64-mingw32-objdump -p "$meter_exe" | grep 'DLL Name' | sed 's/^\s*/   /'
echo "== figures: $out/meter.txt, $out/bare.txt; screenshot: $shots/bench-meter.png"
exit "$status"
