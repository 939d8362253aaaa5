#!/usr/bin/env bash
# Authenticode signing of the release files with osslsigncode (SHA-256), when the build is
# given a code-signing certificate through the environment:
#   SKEINLIGHT_SIGN_PKCS12         the PKCS#12 file with the certificate and its private key
#   SKEINLIGHT_SIGN_PASSWORD       its password
#   SKEINLIGHT_SIGN_TIMESTAMP_URL  an RFC 3161 time-stamp server (optional; none: no timestamp)
# Without SKEINLIGHT_SIGN_PKCS12 nothing is signed and every file is what it was.
#
# Every command starts with --name <product>: the name the signatures carry, the product's
# (cmake/SkeinLightIdentity.cmake, handed in by packaging/CMakeLists.txt and the installer).
#   sign.sh --name <product> file <file>
#       signs <file> in place (NSIS's !finalize and !uninstfinalize call this for the
#       installer and the uninstaller)
#   sign.sh --name <product> copy <in> <out> [<made>...]
#       <out> is <in>, signed; rewritten only when its bytes change, so what is made from it
#       is not made again for nothing. When signing fails, <out> and the files <made> from
#       it are removed: no release that looks finished is left behind
#   sign.sh --name <product> makensis <makensis> <arg>...
#       runs makensis, telling the script to sign (-DSIGN) when there is a certificate
#
# The password never appears on a command line nor in a file: osslsigncode reads it from
# its standard input, fed by the shell's own printf. It is named /dev/stdin, not "-": the
# osslsigncode of Debian 12 (2.5) reads -readpass from a named file only, and every version
# opens /dev/stdin like one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")

signing() {
    [[ -n ${SKEINLIGHT_SIGN_PKCS12:-} ]]
}

sign_to() { # <in> <out>
    local in=$1 out=$2
    if [[ -z ${SKEINLIGHT_SIGN_PASSWORD+set} ]]; then
        echo "sign.sh: SKEINLIGHT_SIGN_PKCS12 is set but SKEINLIGHT_SIGN_PASSWORD is not" >&2
        return 1
    fi
    if [[ ! -r $SKEINLIGHT_SIGN_PKCS12 ]]; then
        echo "sign.sh: cannot read the certificate $SKEINLIGHT_SIGN_PKCS12" >&2
        return 1
    fi
    command -v osslsigncode >/dev/null || {
        echo "sign.sh: osslsigncode is not installed (scripts/deps.sh installs it)" >&2
        return 1
    }
    local timestamp=()
    if [[ -n ${SKEINLIGHT_SIGN_TIMESTAMP_URL:-} ]]; then
        timestamp=(-ts "$SKEINLIGHT_SIGN_TIMESTAMP_URL")
    fi
    rm -f "$out"
    local said
    if ! said=$(printf '%s' "$SKEINLIGHT_SIGN_PASSWORD" |
        osslsigncode sign -pkcs12 "$SKEINLIGHT_SIGN_PKCS12" -readpass /dev/stdin -h sha256 \
            -n "$product" "${timestamp[@]}" -in "$in" -out "$out" 2>&1); then
        rm -f "$out"
        echo "sign.sh: could not sign $in with the certificate $SKEINLIGHT_SIGN_PKCS12;" \
            "osslsigncode said:" >&2
        printf '%s\n' "$said" >&2
        return 1
    fi
    echo "signed: $out"
}

usage() {
    echo "usage: $0 --name <product> file <file> | copy <in> <out> [<made>...]" \
        "| makensis <makensis> <arg>..." >&2
    exit 2
}

[[ ${1:-} == --name && -n ${2:-} ]] || usage
product=$2
shift 2

case ${1:-} in
file)
    file=$2
    if signing; then
        # An unsigned file left in its place would look like a finished one.
        sign_to "$file" "$file.signing" || {
            rm -f "$file"
            exit 1
        }
        mv -f "$file.signing" "$file"
    fi
    ;;
copy)
    in=$2 out=$3
    shift 3
    mkdir -p "$(dirname "$out")"
    if signing; then
        sign_to "$in" "$out.new" || {
            rm -f "$out" "$@"
            exit 1
        }
    else
        cp "$in" "$out.new"
    fi
    if cmp -s "$out.new" "$out"; then
        rm -f "$out.new"
    else
        mv -f "$out.new" "$out"
    fi
    ;;
makensis)
    makensis=$2
    shift 2
    if signing; then
        exec "$makensis" "-DSIGN=$here" "$@"
    fi
    exec "$makensis" "$@"
    ;;
*)
    usage
    ;;
esac
