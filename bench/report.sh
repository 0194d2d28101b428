#!/usr/bin/env bash
# One benchmark report: builds the benchmarks in build-bench and runs them one after the
# other, headless: start-up time and peak memory against a bare Qt window, idle CPU in the
# writing phase and during a score count with the AddPoints pacing, cutting throughput,
# loading large texts, the text workshop's update on every keystroke (100 KB and 1 MB texts),
# and the sound and picture figures. Benchmarks that are not there yet are left out.
# Usage: bash bench/report.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-bench"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

# Name, then the arguments of the run.
benches=(
    "bench_startup 21"
    "bench_idle"
    "bench_cutting"
    "bench_load"
    "bench_werkstatt"
    "bench_werkstatt 1000"
    "bench_media"
)

cmake -S "$here" -B "$build" >/dev/null
available=$(cmake --build "$build" --target help | sed -n 's/^\.\.\. \(bench_[a-z_]*\).*/\1/p')
targets=()
for b in "${benches[@]}"; do
    name=${b%% *}
    if grep -qx "$name" <<<"$available"; then targets+=("$name"); fi
done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >/dev/null

echo "Benchmark report, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for b in "${benches[@]}"; do
    read -r name args <<<"$b"
    [ -x "$build/bench/$name" ] || continue
    echo
    echo "== $name${args:+ $args}"
    # shellcheck disable=SC2086
    "$build/bench/$name" $args 2> >(grep -v '^QStandardPaths' >&2)
done
