#!/usr/bin/env bash
# Installs what is missing, builds natively and for Windows (with the release files: zip,
# installer, checksums), and runs every test: the portable tests natively (with
# sanitizers), the fuzz targets for a bounded number of inputs, the Windows tests, the
# installer's among them, under Wine in a fresh prefix on an Xvfb display of their own.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/wine-env.sh

skein_install_deps
jobs=$(nproc)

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

step "native build and tests"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

step "windows build and release files"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
cmake --build --preset windows -j "$jobs" --target package

step "windows tests under wine; fuzzing, native release build and leak soak beside them"
# One template for every prefix of the run (each one a copy sharing its system files);
# a prefix is removed when its tests pass and kept when they fail, to be looked at.
skein_wine_template "$PWD/build/windows/wine-template"
# The leak soak takes minutes and shows its window on the display: it runs beside the
# other tests, in a prefix and on an Xvfb display of its own (its output in soak.log).
(
    soak_status=1
    trap 'skein_cleanup; if ((soak_status == 0)); then skein_remove_prefix; fi' EXIT
    skein_wine_prefix "$PWD/build/windows/wine-soak"
    skein_xvfb "$PWD/build/windows/wine-soak/xvfb.log"
    soak_status=0
    ctest --preset windows -L soak -V || soak_status=$?
    exit "$soak_status"
) >build/windows/soak.log 2>&1 &
soak=$!
status=1
trap 'skein_cleanup; wait; if ((status == 0)); then skein_remove_prefix; fi' EXIT
# The Windows tests leave the processor idle much of the time, waiting for windows and
# timers: the fuzz targets (clang, libFuzzer: the settings texts and the interface table, a
# bounded number of inputs each) and the native release build (the benchmarks compile) run
# beside them at the lowest priority, so that they take only what the tests leave.
(
    nice -n 19 bash -c '
        set -euo pipefail
        echo "== fuzzing"
        cmake --preset fuzz >/dev/null
        cmake --build --preset fuzz -j "$1"
        ctest --preset fuzz -j "$1"
        echo "== native release build"
        cmake --preset native-release >/dev/null
        cmake --build --preset native-release -j "$1"' _ "$jobs"
) >build/beside.log 2>&1 &
beside=$!
skein_wine_prefix "$PWD/build/windows/wine"
skein_xvfb "$PWD/build/windows/wine/xvfb.log"
echo "   WINEPREFIX=$WINEPREFIX DISPLAY=$DISPLAY"
status=0
# One more at a time than there are processors: the tests of the shared prefix, which run
# one at a time, wait for windows and timers most of the time.
ctest --preset windows -j "$((jobs + 1))" -LE soak || status=$?
step "leak soak (build/windows/soak.log)"
soak_status=0
wait "$soak" || soak_status=$?
grep -E "samples|Failure|FAILED|tests passed" build/windows/soak.log || true
if ((status == 0)); then
    status=$soak_status
fi
step "fuzzing and native release build (build/beside.log)"
beside_status=0
wait "$beside" || beside_status=$?
grep -E "^== |tests passed|tests failed" build/beside.log || true
if ((beside_status != 0)); then
    tail -n 40 build/beside.log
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
