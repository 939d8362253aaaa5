#!/usr/bin/env bash
# signing.sh <dir> <build-dir> <release-name>
# Makes the release files of <build-dir> (a windows build of this tree made for the tests)
# again, signed with a throwaway self-signed code-signing certificate made here in <dir>
# (never one kept in the tree), and checks them: a wrong password fails the build with
# osslsigncode's own message and the certificate's name, and leaves no release files
# behind; with the right one osslsigncode accepts the exe (the build's and the zip's), the
# installer, and the uninstaller that a silent install writes under Wine; the installed,
# signed exe starts; SHA256SUMS lists the signed files; the password is on no command line
# the build logged and in no file of the build. That an unsigned build is still the same
# bytes as before is package_reproducible's.
set -euo pipefail
dir=$(realpath -m "$1")
build=$(realpath -m "$2")
name=$3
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
release_files=("release/SkeinLight.exe" "$name-win64.zip" "$name-setup.exe" SHA256SUMS)

# A wrong password: the package target fails, says which certificate it could not use and
# why (osslsigncode's own words), and no release file is left, not even an earlier build's.
for file in "${release_files[@]}"; do
    [[ -f $build/$file ]] || fail "the build to sign has no $file to start from"
done
if SKEINLIGHT_SIGN_PKCS12="$dir/cert/signing.p12" SKEINLIGHT_SIGN_PASSWORD="wrong $password" \
    cmake --build "$build" --target package >"$dir/wrong-password.log" 2>&1; then
    fail "the package target succeeded with a wrong password"
fi
grep -qF "the certificate $dir/cert/signing.p12" "$dir/wrong-password.log" ||
    fail "a wrong password's failure does not name the certificate"
grep -qi "wrong password" "$dir/wrong-password.log" ||
    fail "a wrong password's failure does not show osslsigncode's message"
for file in "${release_files[@]}"; do
    [[ -e $build/$file ]] && fail "a wrong password left $file behind"
done
echo "a wrong password fails the build, names the certificate and leaves no release files:"
grep -A3 -F "could not sign" "$dir/wrong-password.log" | head -n 4 || true

# No time-stamp server: the tests use no network.
SKEINLIGHT_SIGN_PKCS12="$dir/cert/signing.p12" SKEINLIGHT_SIGN_PASSWORD="$password" \
    cmake --build "$build" --target package --verbose >"$dir/build.log" 2>&1 ||
    { cat "$dir/build.log"; exit 1; }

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
unset WINEPREFIX DISPLAY SKEIN_XVFB_PID SKEIN_WINE_CPU
trap skein_cleanup EXIT
# On the processor ctest gave this test, if it gave one.
skein_wine_cpu "$(skein_ctest_core)"
skein_wine_prefix "$dir/wine"
skein_xvfb "$dir/wine/xvfb.log"
"$source_dir/scripts/wine-start.sh" "$dir/wine/wine.log"
on_cpu=(taskset -c "$(skein_wine_cpus)")
"${on_cpu[@]}" wine "$build/$name-setup.exe" /S >"$dir/install.log" 2>&1 ||
    fail "the silent install failed"
installed=$(find "$WINEPREFIX/drive_c/users" -path '*/Programs/SkeinLight' -type d | head -n 1)
if [[ -z $installed ]]; then
    fail "the silent install made no SkeinLight folder"
else
    verify "$installed/uninstall.exe" "the uninstaller the install wrote"
    verify "$installed/SkeinLight.exe" "the installed exe"
    # Its first start greets with a message box titled "SkeinLight", or shows the meter.
    "${on_cpu[@]}" wine "$installed/SkeinLight.exe" >"$dir/meter.log" 2>&1 &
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
if ((failed == 0)); then
    skein_cleanup
    skein_remove_prefix
fi
exit "$failed"
