#!/usr/bin/env bash
# signing.sh <dir> <release-name> [-DNAME=VALUE...]
# Builds the release files in <dir>/build with a throwaway self-signed code-signing
# certificate made here (never one kept in the tree) and checks them: osslsigncode accepts
# the exe (the build's and the zip's), the installer, and the uninstaller that a silent
# install writes under Wine; the installed, signed exe starts; SHA256SUMS lists the signed
# files; the password is on no command line the build logged and in no file of the build.
# That an unsigned build is still the same bytes as before is package_reproducible's.
set -euo pipefail
dir=$(realpath -m "$1")
name=$2
shift 2 # the rest: the first build's own options, for this one
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

rm -rf "$dir"
mkdir -p "$dir/cert"
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# A certificate for code signing that lives a day, and its PKCS#12 file.
password="throwaway $$ $RANDOM pass"
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=SkeinLight test signing" \
    -addext "extendedKeyUsage=codeSigning" -keyout "$dir/cert/key.pem" \
    -out "$dir/cert/cert.pem" 2>/dev/null
printf '%s' "$password" >"$dir/cert/password"
openssl pkcs12 -export -in "$dir/cert/cert.pem" -inkey "$dir/cert/key.pem" \
    -out "$dir/cert/signing.p12" -passout "file:$dir/cert/password"
rm -f "$dir/cert/key.pem" "$dir/cert/password"

# No time-stamp server: the tests use no network.
SKEINLIGHT_SIGN_PKCS12="$dir/cert/signing.p12" SKEINLIGHT_SIGN_PASSWORD="$password" \
    "$source_dir/scripts/build-variant.sh" "$dir/build" "$@" -DCMAKE_VERBOSE_MAKEFILE=ON \
    >"$dir/build.log" 2>&1 || { cat "$dir/build.log"; exit 1; }
build=$dir/build

verify() { # <file> <what>
    if osslsigncode verify -CAfile "$dir/cert/cert.pem" -in "$1" >"$dir/verify.log" 2>&1 &&
        grep -q "^Succeeded" "$dir/verify.log"; then
        echo "signed: $2"
    else
        cat "$dir/verify.log"
        fail "$2 ($1) carries no valid signature"
    fi
}

verify "$build/release/SkeinLight.exe" "the exe of the release files"
python3 - "$build/$name-win64.zip" "$dir/zip-SkeinLight.exe" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z, open(sys.argv[2], "wb") as out:
    out.write(z.read("SkeinLight.exe"))
PY
verify "$dir/zip-SkeinLight.exe" "the zip's SkeinLight.exe"
verify "$build/$name-setup.exe" "the installer"
cmp -s "$build/app/SkeinLight.exe" "$build/release/SkeinLight.exe" &&
    fail "the release files took the unsigned exe"

(cd "$build" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not verify"
for file in "$name-win64.zip" "$name-setup.exe"; do
    grep -q "  $file\$" "$build/SHA256SUMS" || fail "SHA256SUMS does not list $file"
done

if grep -rqF -- "$password" "$dir/build.log" "$build"; then
    fail "the password is in the build's log or in a file of the build:"
    grep -rlF -- "$password" "$dir/build.log" "$build" || true
else
    echo "the password is in no command line the build logged and in no file of the build"
fi

# Under Wine, in a prefix and on a display of this test's own: a silent install, the
# uninstaller it writes, and the installed exe started.
source "$source_dir/scripts/wine-env.sh"
unset WINEPREFIX DISPLAY SKEIN_XVFB_PID
trap skein_cleanup EXIT
skein_wine_prefix "$dir/wine"
skein_xvfb "$dir/wine/xvfb.log"
wine "$build/$name-setup.exe" /S >"$dir/install.log" 2>&1 || fail "the silent install failed"
installed=$(find "$WINEPREFIX/drive_c/users" -path '*/Programs/SkeinLight' -type d | head -n 1)
if [[ -z $installed ]]; then
    fail "the silent install made no SkeinLight folder"
else
    verify "$installed/uninstall.exe" "the uninstaller the install wrote"
    verify "$installed/SkeinLight.exe" "the installed exe"
    # Its first start greets with a message box titled "SkeinLight", or shows the meter.
    wine "$installed/SkeinLight.exe" >"$dir/meter.log" 2>&1 &
    started=0
    for _ in $(seq 1 100); do
        if xdotool search --name '^SkeinLight$' >/dev/null 2>&1; then
            started=1
            break
        fi
        sleep 0.1
    done
    if ((started)); then
        echo "the signed exe starts under Wine"
    else
        fail "the signed exe showed no window within 10 s"
    fi
fi
exit "$failed"
