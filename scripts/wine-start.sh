#!/usr/bin/env bash
# wine-start.sh <log>
# Starts the prepared prefix's wineserver and its system processes (services, devices, the
# desktop) up front, on the prefix's processor if it has one (SKEIN_WINE_CPU), with their
# output in <log>. They stay until `wineserver -k` (skein_cleanup).
# Without this, the first program of a prefix starts them, and they inherit its output: a
# test's output pipe, which ctest reads until every holder has closed it, so a test whose
# program had ended waited for them, out to its timeout when they stayed. And Debian's
# wineserver ends, with every system process, as soon as the last program of the prefix
# ends (it runs with -p0): each test then paid a second or more to start them all again.
# A program started inside a network namespace talks to its interfaces through these
# processes (winedevice.exe reads /proc/net/dev), so they must start in the same namespace.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
if [[ $# -ne 1 ]]; then
    echo "usage: $0 <log>" >&2
    exit 2
fi
if [[ -z "${WINEPREFIX:-}" || ! -d "${WINEPREFIX}" ]]; then
    echo "wine-start: WINEPREFIX is not set to a prepared prefix" >&2
    exit 2
fi
log=$1
# The system processes run as in every prefix, without a test's own DLL overrides.
unset SKEIN_DLL_OVERRIDES
# -p: no persistence limit, the server stays until it is told to end.
taskset -c "$(skein_wine_cpus)" wineserver -p >>"$log" 2>&1 </dev/null
# The first program starts the system processes, and the first window the desktop
# (explorer.exe /desktop): rundll32 calling user32's GetDesktopWindow does both and ends.
"$here/wine-exec.sh" rundll32.exe user32.dll,GetDesktopWindow >>"$log" 2>&1 </dev/null
