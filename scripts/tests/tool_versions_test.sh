#!/usr/bin/env bash
# The check of the tools' versions in deps.sh, against a cmake on PATH that answers with the
# version of each case: too old fails and says what is needed, the rest pass quietly.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
# <what cmake --version says first> | <exit code> | <text expected on stderr, or nothing>
cases=(
    "cmake version 3.18.4|1|cmake 3.18.4 is too old: CMakePresets.json (version 6) needs CMake 3.25 or later"
    "cmake version 3.24.9|1|needs CMake 3.25 or later"
    "cmake version 3.25.1|0|"
    "cmake version 3.31.6|0|"
    "cmake version 4.0.2|0|"
)
for case in "${cases[@]}"; do
    IFS='|' read -r says code text <<<"$case"
    printf '#!/bin/sh\necho "%s"\necho\necho "CMake suite maintained and supported by Kitware."\n' \
        "$says" >"$scratch/cmake"
    chmod +x "$scratch/cmake"
    got=0
    PATH="$scratch:$PATH" bash -c 'source "$1/deps.sh"; skein_check_versions' _ "$here" \
        2>"$scratch/err" || got=$?
    if [[ $got != "$code" ]]; then
        echo "FAIL: [$says] exit $got, expected $code"
        failed=1
    elif [[ -n $text ]] && ! grep -qF -- "$text" "$scratch/err"; then
        echo "FAIL: [$says] said '$(cat "$scratch/err")', expected '$text'"
        failed=1
    elif [[ -z $text && -s $scratch/err ]]; then
        echo "FAIL: [$says] said '$(cat "$scratch/err")', expected nothing"
        failed=1
    else
        echo "ok: [$says] -> exit $got"
    fi
done
exit "$failed"
