#!/usr/bin/env bash
# wine-run-alone.sh <dir> <dpi> <program.exe> [args...]
# Runs one Windows program under Wine in a fresh prefix of its own at <dir> whose screen has
# <dpi> dots per inch, on an Xvfb display of its own, and ends both afterwards whatever the
# outcome. Such a run shares nothing with the test script's prefix and display (windows,
# mouse pointer, screen pixels, settings), so it can run beside other tests.
set -euo pipefail
if [[ $# -lt 3 ]]; then
    echo "usage: $0 <dir> <dpi> <program.exe> [args...]" >&2
    exit 2
fi
root=$1 dpi=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
# Not the caller's: every Wine and X variable is set anew below.
unset WINEPREFIX DISPLAY SKEIN_XVFB_PID
trap skein_cleanup EXIT
skein_wine_prefix "$root" "$dpi"
skein_xvfb "$root/xvfb.log"
echo "wine-run-alone: ${dpi} DPI, WINEPREFIX=$WINEPREFIX DISPLAY=$DISPLAY"
status=0
"$here/wine-exec.sh" "$@" || status=$?
exit "$status"
