#!/usr/bin/env bash
# Runs one fuzzer for SECONDS on its committed seeds plus a work corpus next to the binary,
# with bounded memory and time per input. Prints the number of runs; on a finding prints the
# end of the fuzzer's log, keeps the input in crashes/ next to the binary and fails.
# Usage: run-fuzzer.sh FUZZER SEEDS SECONDS
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
name=$(basename "$fuzzer")
out=$(dirname "$fuzzer")
mkdir -p "$out/corpus/$name" "$out/crashes"
log="$out/$name.log"
# AddressSanitizer keeps up to 256 MB of freed memory for its checks by default; a smaller
# quarantine leaves the 512 MB limit to what the code under test takes.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=32"
if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=512 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$name-" "$out/corpus/$name" "$seeds" >"$log" 2>&1; then
    runs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -n 1)
    echo "$name: $runs(s), corpus $(ls "$out/corpus/$name" | wc -l) new inputs"
else
    tail -n 80 "$log"
    echo "$name: finding kept in $out/crashes/"
    exit 1
fi
