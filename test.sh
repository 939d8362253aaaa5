#!/usr/bin/env bash
# Installs what is missing, builds natively and for Windows (with the release files: zip,
# installer, checksums), and runs every test: the portable tests natively (with
# sanitizers), the fuzz targets for a bounded number of inputs, the Windows tests, the
# installer's among them, under Wine in a fresh prefix on an Xvfb display of their own.
# Exits non-zero when anything fails. Uses the processors it is given: `taskset -c 0,1
# ./test.sh` keeps the whole run to those two.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/wine-env.sh

skein_install_deps
jobs=$(nproc)
# The processors this run was given (all, or those of `taskset -c 0,1 ./test.sh`). Each
# prefix's Wine processes run on one of them (skein_wine_cpu): the shared prefix's tests
# on the first, the soak on the second, and the runs with a prefix of their own each on one
# that ctest gives it from the rest (RESOURCE_GROUPS cores:1 against the processors'
# list below, one run to a processor); with fewer than four processors those runs share all of
# them, two to a processor, as they wait for the program's timers most of the time.
mapfile -t cpus < <(skein_allowed_cpus)
shared_cpu=${cpus[0]}
soak_cpu=${cpus[1 % ${#cpus[@]}]}
if ((${#cpus[@]} >= 4)); then
    alone_cpus=("${cpus[@]:2}") alone_slots=1
else
    alone_cpus=("${cpus[@]}") alone_slots=2
fi

# Each step's heading, with the time the one before it took.
step_started=$SECONDS
step() {
    if [[ -n ${step_name:-} ]]; then
        echo "   ($step_name: $((SECONDS - step_started)) s)"
    fi
    step_name=$1 step_started=$SECONDS
    echo "== $1"
}

step "source layout (clang-format)"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

step "layers (every include against layers.txt)"
python3 scripts/check_layers.py

step "native build and tests, fuzzing and native release build: beside the rest"
# None of these waits for the Windows build or its tests, nor they for these, and the
# Windows tests leave the processor idle much of the time, waiting for windows and timers:
# the native build and its tests (with sanitizers), the fuzz targets (clang, libFuzzer: the
# settings texts and the interface table, a bounded number of inputs each) and the native
# release build (the libraries and the benchmarks compile, warnings as errors) run beside
# them at the lowest priority, so that they take only what the Windows build and tests
# leave. Output in build/beside.log. The release build leaves out the tests (a tenth of its
# work without them): they are built natively with the sanitizers and, with NDEBUG, for
# Windows, and the release build never ran them.
mkdir -p build
(
    nice -n 19 bash -c '
        set -euo pipefail
        echo "== native build and tests"
        cmake --preset native >/dev/null
        cmake --build --preset native -j "$1"
        ctest --preset native -j "$1"
        echo "== fuzzing"
        cmake --preset fuzz >/dev/null
        cmake --build --preset fuzz -j "$1"
        ctest --preset fuzz -j "$1"
        echo "== native release build"
        cmake --preset native-release -DBUILD_TESTING=OFF >/dev/null
        cmake --build --preset native-release -j "$1"' _ "$jobs"
) >build/beside.log 2>&1 &
beside=$!
# A step that fails before the end still waits for them, so that nothing of the run is left.
trap 'wait' EXIT

step "windows build and release files"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
cmake --build --preset windows -j "$jobs" --target package

step "windows tests under wine, the leak soak beside them"
# One template for every prefix of the run (each one a copy sharing its system files);
# a prefix is removed when its tests pass and kept when they fail, to be looked at.
skein_wine_template "$PWD/build/windows/wine-template"
# The processors ctest gives the runs with a prefix of their own.
{
    separator=
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": ['
    for cpu in "${alone_cpus[@]}"; do
        printf '%s{"id": "%s", "slots": %d}' "$separator" "$cpu" "$alone_slots"
        separator=', '
    done
    printf ']}]}\n'
} >build/windows/cores.json
# The leak soak takes minutes and shows its window on the display: it runs beside the
# other tests, in a prefix and on an Xvfb display of its own (its output in soak.log).
(
    soak_status=1
    trap 'skein_cleanup; if ((soak_status == 0)); then skein_remove_prefix; fi' EXIT
    skein_wine_cpu "$soak_cpu"
    skein_wine_prefix "$PWD/build/windows/wine-soak"
    skein_xvfb "$PWD/build/windows/wine-soak/xvfb.log"
    scripts/wine-start.sh "$PWD/build/windows/wine-soak/wine.log"
    soak_status=0
    ctest --preset windows -L soak -V || soak_status=$?
    exit "$soak_status"
) >build/windows/soak.log 2>&1 &
soak=$!
status=1
trap 'skein_cleanup; wait; if ((status == 0)); then skein_remove_prefix; fi' EXIT
skein_wine_cpu "$shared_cpu"
skein_wine_prefix "$PWD/build/windows/wine"
skein_xvfb "$PWD/build/windows/wine/xvfb.log"
# The prefix's server and system processes, started here once for all its tests, write to
# wine.log, never to a test's output.
scripts/wine-start.sh "$PWD/build/windows/wine/wine.log"
echo "   WINEPREFIX=$WINEPREFIX DISPLAY=$DISPLAY processor $SKEIN_WINE_CPU;" \
    "soak on $soak_cpu, the other prefixes on ${alone_cpus[*]}"
status=0
# No limit of ctest's own on how many run at once: the shared prefix's tests take turns
# (their RESOURCE_LOCK), the runs with a prefix of their own take a processor's slot each
# (cores.json), and the release builds are few and build at a low priority.
ctest --preset windows -j 1000 -LE soak --resource-spec-file "$PWD/build/windows/cores.json" ||
    status=$?
step "leak soak (build/windows/soak.log)"
soak_status=0
wait "$soak" || soak_status=$?
grep -E "samples|Failure|FAILED|tests passed" build/windows/soak.log || true
if ((status == 0)); then
    status=$soak_status
fi
step "native build and tests, fuzzing and native release build (build/beside.log)"
beside_status=0
wait "$beside" || beside_status=$?
grep -E "^== |tests passed|tests failed" build/beside.log || true
if ((beside_status != 0)); then
    tail -n 60 build/beside.log
fi
if ((status == 0)); then
    status=$beside_status
fi
step "end-to-end screenshots to PNG"
# The end-to-end driver saves its screenshots as BMP (a folder per DPI for the runs at
# other DPIs); they are wanted most after a failure.
for shots in build/windows/screenshots build/windows/screenshots/*dpi; do
    if [[ -d $shots ]]; then
        bash tests/e2e/screenshots_to_png.sh "$shots"
    fi
done
step "the build tree holds $(du -sh build | cut -f1)"
if ((status != 0)); then
    exit "$status"
fi
echo "== all tests passed"
