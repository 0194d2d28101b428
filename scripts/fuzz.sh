#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer, address and undefined-behaviour sanitizers) in
# build-fuzz and runs each for SECONDS (default 20) from its seeds in fuzz/corpus/.
# A longer run: bash scripts/fuzz.sh 3600
# Inputs found so far stay in build-fuzz/fuzz/corpus/, findings in build-fuzz/fuzz/crashes/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build="$here/build-fuzz"
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DMERK_SANITIZE=ON -DMERK_FUZZ=ON \
    -DMERK_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzzers
cd "$build"
ctest -L fuzz --output-on-failure -j"$(nproc)"
