#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix the test script prepared, on the prefix's
# processor if it has one (SKEIN_WINE_CPU), and ends when the program ends.
# Refuses to run without a prefix, so nothing ever lands in ~/.wine.
set -euo pipefail
# The UTF-8 locale Wine needs for file names, whoever started this.
source "$(dirname "$0")/wine-env.sh"
if [[ -z "${WINEPREFIX:-}" || ! -d "${WINEPREFIX}" ]]; then
    echo "wine-exec: WINEPREFIX is not set to a prepared prefix; run ./test.sh" >&2
    exit 2
fi
# The DLL overrides a test gives its program (SKEIN_DLL_OVERRIDES, in its ENVIRONMENT) come
# after the prefix's own.
if [[ -n ${SKEIN_DLL_OVERRIDES:-} ]]; then
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}$SKEIN_DLL_OVERRIDES"
fi
wine=wine
if [[ -x /usr/lib/wine/wine64 ]]; then
    wine=/usr/lib/wine/wine64
fi
# The program writes to a file, which this script copies to its own output as it grows and
# until the program has ended. A process the program started inherits the file, not this
# script's output, so one that outlives the program (a wineserver the program started, a
# child a failed test left running) cannot keep the caller (ctest) reading.
output=$(mktemp "${TMPDIR:-/tmp}/wine-exec.XXXXXX")
trap 'rm -f "$output"' EXIT
taskset -c "$(skein_wine_cpus)" "$wine" "$@" >"$output" 2>&1 &
program=$!
# -s: how often tail looks whether the program has ended.
tail -n +1 -s 0.1 -f --pid="$program" "$output"
status=0
wait "$program" || status=$?
exit "$status"
