#!/usr/bin/env bash
# without-locale.sh <command> [args...]
# Runs the command with no locale variable at all (no LANG, LANGUAGE or LC_*), as on a fresh
# Debian or in a plain container image, so that a machine whose own locale is set still
# shows a fault that only such a machine has.
set -euo pipefail
while read -r name; do
    case $name in
        LANG | LANGUAGE | LC_*) unset "$name" ;;
    esac
done < <(compgen -e)
exec "$@"
