#!/usr/bin/env bash
# Runs a libFuzzer target for a bounded number of inputs, starting from the corpus in the
# tree, which it only reads: new inputs and any crash go to a fresh folder in the build tree.
# Usage: fuzz-run.sh <fuzzer> <corpus in the tree> <work folder> <runs> <max length>
set -euo pipefail
fuzzer=$1 corpus=$2 work=$3 runs=$4 max_len=$5
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
# A fixed seed, so a failure repeats; each input is given at most 10 s.
exec "$fuzzer" -runs="$runs" -seed=1 -max_len="$max_len" -timeout=10 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$corpus"
