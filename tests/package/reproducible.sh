#!/usr/bin/env bash
# reproducible.sh <build-dir> <second-build-dir> <release-name> [-DNAME=VALUE...]
# Builds the release files a second time, in another folder, and checks that both builds
# of the same commit give the same bytes: the exe, the zip, the installer, SHA256SUMS and
# the winget and Scoop manifests.
# Then checks why: no link time in the exe's PE header, the zip's entries in a fixed order
# and dated from the commit, and checksums that verify.
set -euo pipefail
build=$1
again=$2
name=$3
shift 3 # the rest: the first build's own options, for the second one
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

# From nothing, so that no file of an earlier run answers for this one.
rm -rf "$again"
mkdir -p "$(dirname "$again")"
"$source_dir/scripts/build-variant.sh" "$again" "$@" >"$again.log" 2>&1 ||
    { cat "$again.log"; exit 1; }

failed=0
version=${name##*-}
winget=winget/manifests/q/Quellbyte/SkeinLight/$version
for file in app/SkeinLight.exe "$name-win64.zip" "$name-setup.exe" SHA256SUMS \
    "$winget/Quellbyte.SkeinLight.yaml" "$winget/Quellbyte.SkeinLight.installer.yaml" \
    "$winget/Quellbyte.SkeinLight.locale.en-US.yaml" scoop/skeinlight.json; do
    if cmp -s "$build/$file" "$again/$file"; then
        echo "same bytes: $file"
    else
        echo "FAIL: the two builds differ in $file"
        failed=1
    fi
done

(cd "$build" && sha256sum -c SHA256SUMS) || failed=1

epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
python3 - "$build/app/SkeinLight.exe" "$build/$name-win64.zip" "$epoch" <<'PY' || failed=1
import struct, sys, time, zipfile
exe, archive, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
ok = True
def fail(text):
    global ok
    ok = False
    print("FAIL:", text)

data = open(exe, "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
if data[pe:pe + 4] != b"PE\0\0":
    fail("no PE header")
elif struct.unpack_from("<I", data, pe + 8)[0] != 0:
    fail("the PE header holds a link time")

with zipfile.ZipFile(archive) as z:
    infos = z.infolist()
    names = [i.filename for i in infos]
    if names != ["SkeinLight.exe", "README.txt"]:
        fail(f"zip entries {names}")
    want = time.gmtime(max(epoch, 315532800))[:6]
    want = want[:5] + (want[5] - want[5] % 2,)  # zip times count in two seconds
    for i in infos:
        if i.date_time != want:
            fail(f"{i.filename} dated {i.date_time}, not the commit's {want}")
    if z.read("SkeinLight.exe") != data:
        fail("the zip's SkeinLight.exe is not the build's")
    readme = z.read("README.txt")
    if b"\r\n" not in readme or b"\n" in readme.replace(b"\r\n", b""):
        fail("README.txt does not end its lines with CR LF")
print("zip and PE header: ok" if ok else "zip and PE header: FAILED")
sys.exit(0 if ok else 1)
PY

exit "$failed"
