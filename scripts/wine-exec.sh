#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix the test script prepared.
# Refuses to run without one, so nothing ever lands in ~/.wine.
set -euo pipefail
# The UTF-8 locale Wine needs for file names, whoever started this.
source "$(dirname "$0")/wine-env.sh"
if [[ -z "${WINEPREFIX:-}" || ! -d "${WINEPREFIX}" ]]; then
    echo "wine-exec: WINEPREFIX is not set to a prepared prefix; run ./test.sh" >&2
    exit 2
fi
if [[ -x /usr/lib/wine/wine64 ]]; then
    exec /usr/lib/wine/wine64 "$@"
fi
exec wine "$@"
