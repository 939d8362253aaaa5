#!/usr/bin/env bash
# The locale the scripts give Wine, for the environments a caller may come with: each case
# starts from nothing but PATH and HOME, sources wine-env.sh, and checks the character set
# the locale then has and whether the caller's choice was kept.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
failed=0
# <environment> | <LC_ALL expected afterwards, "unset" when the caller's locale stays>
cases=(
    "|C.UTF-8"
    "LANG=C.UTF-8|unset"
    "LC_ALL=C.UTF-8|C.UTF-8"
    "LC_ALL=C|C.UTF-8"
    "LANG=POSIX|C.UTF-8"
    "LANG=C.UTF-8 LC_CTYPE=C|C.UTF-8"
    "LANG=xx_XX.UTF-8|C.UTF-8"
    "LC_ALL=|C.UTF-8"
)
for case in "${cases[@]}"; do
    environment=${case%|*} expected=${case#*|}
    # shellcheck disable=SC2086
    got=$(env -i PATH="$PATH" HOME="$HOME" $environment bash -c \
        'set -euo pipefail; source "$1/wine-env.sh"; echo "${LC_ALL-unset} $(locale charmap)"' \
        _ "$here" 2>/dev/null)
    if [[ $got == "$expected UTF-8" ]]; then
        echo "ok: [$environment] -> $got"
    else
        echo "FAIL: [$environment] gave '$got', expected '$expected UTF-8'"
        failed=1
    fi
done
exit "$failed"
