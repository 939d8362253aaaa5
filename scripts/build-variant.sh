#!/usr/bin/env bash
# build-variant.sh <build-dir> [-DNAME=VALUE...]
# Another windows build of this source tree (the windows preset in another folder, with the
# options given) and its release files: for the tests that need an installer of a newer
# version, or a second build to compare bytes with.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
shift
cd "$source_dir"
cmake --preset windows -B "$build_dir" "$@" >/dev/null
# At a low priority: the tests beside it wait for windows and timers and must not wait for
# the processor as well, but the installer's test waits for this build.
nice -n 10 cmake --build "$build_dir" -j 4 --target package
