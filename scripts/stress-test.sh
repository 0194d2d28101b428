#!/usr/bin/env bash
# Runs tests while six CPU-bound processes compete for the processor, to show whether a test
# depends on how fast the machine is.
#   scripts/stress-test.sh           the whole suite (build), then the whole sanitizer suite
#                                    (build-asan), as scripts/test.sh builds them
#   scripts/stress-test.sh suite BUILD_DIR
#                                    the whole suite of one build folder, built already
#   scripts/stress-test.sh repeat [N] [BUILD_DIR [SANITIZER_BUILD_DIR]]
#                                    the timing-sensitive window tests N times in a row
#                                    (default 20, build), and the workshop's among them in the
#                                    sanitizer build as well (build-asan, configured and built
#                                    as far as they need), with a tally per test
# Exits non-zero when any run failed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# The workshop's window tests: they wait for message boxes, the views worked out on a thread
# of their own, the file watch, the spelling that follows between the keys and the recovery copy
# written after a pause in typing.
readonly WORKSHOP_TESTS=(werkstatt_test werkstatt_editor_test werkstatt_files_test
    werkstatt_hints_test werkstatt_hidpi_test werkstatt_recovery_test workshop_document_test)
# The window tests that run the program's waiting loops or wait for something themselves: the
# score counter (paced by the clock), the writing phase, the check with reward and penalty,
# the record prompt, the text load and its dialog, a whole exercise, the announcements along
# it, the waits of the kit, the zoom that resizes the window, the sound player (waits for the
# sound server) and the workshop.
readonly TIMING_TESTS=(score_counter_test writing_test check_test wrong_answer_test
    record_prompt_test road_smoke_test load_text_test open_dialog_test announcements_test
    kit_tests zoom_test media_player_test "${WORKSHOP_TESTS[@]}")

load_pids=()
start_load() {
    for _ in 1 2 3 4 5 6; do
        sh -c 'while :; do :; done' &
        load_pids+=($!)
    done
    echo "stress: ${#load_pids[@]} CPU-bound processes started"
}
stop_load() {
    for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${load_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    load_pids=()
}

export QT_QPA_PLATFORM=offscreen
source "$here/scripts/sound-service.sh"
start_sound_service
trap 'stop_load; stop_sound_service' EXIT

# Runs ctest in a build folder under load; the exit status is ctest's.
suite_under_load() {
    local build=$1
    shift
    start_load
    local status=0
    (cd "$build" && ctest --output-on-failure -j"$(nproc)" "$@") || status=$?
    stop_load
    return "$status"
}

sanitizer_options() {
    export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:strict_init_order=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    export LSAN_OPTIONS=suppressions="$here/sanitizers/lsan.supp":print_suppressions=0
}

# Runs the tests named in one build folder; prints ctest's log.
run_tests() {
    local build=$1
    shift
    local names
    names=$(
        IFS='|'
        echo "$*"
    )
    (cd "$build" && ctest -j"$(nproc)" -R "^($names)\$" --output-on-failure 2>&1) || true
}

if [ "${1:-}" = repeat ]; then
    runs=${2:-20}
    build=$(cd "${3:-$here/build}" && pwd)
    asan=${4:-$here/build-asan}
    cmake --build "$build" -j"$(nproc)" --target "${TIMING_TESTS[@]}"
    [ -f "$asan/CMakeCache.txt" ] || cmake -S "$here" -B "$asan" -DMERK_SANITIZE=ON >/dev/null
    cmake --build "$asan" -j"$(nproc)" --target "${WORKSHOP_TESTS[@]}"
    sanitizer_options # used only by the sanitizer build
    # Each test as it is tallied: "name" in the build, "name (sanitizers)" in the other.
    tallied=("${TIMING_TESTS[@]}")
    for name in "${WORKSHOP_TESTS[@]}"; do tallied+=("$name (sanitizers)"); done
    declare -A passed failed
    for name in "${tallied[@]}"; do passed[$name]=0 failed[$name]=0; done
    start_load
    started=$SECONDS
    for run in $(seq "$runs"); do
        log=$(run_tests "$build" "${TIMING_TESTS[@]}")
        asan_log=$(run_tests "$asan" "${WORKSHOP_TESTS[@]}")
        for name in "${tallied[@]}"; do
            test=${name% (sanitizers)}
            from=$log
            [ "$test" = "$name" ] || from=$asan_log
            if grep -Eq "Test +#[0-9]+: $test \.+ +Passed" <<<"$from"; then
                passed[$name]=$((passed[$name] + 1))
            else
                failed[$name]=$((failed[$name] + 1))
                echo "stress: run $run: $name failed"
                grep -A40 -E "Test +#[0-9]+: $test \.+" <<<"$from" | head -60 || true
            fi
        done
        echo "stress: run $run of $runs done ($((SECONDS - started)) s)"
    done
    stop_load
    total=0
    for name in "${tallied[@]}"; do
        printf 'stress: %-48s %3d passed, %3d failed\n' "$name" "${passed[$name]}" "${failed[$name]}"
        total=$((total + failed[$name]))
    done
    [ "$total" -eq 0 ]
    exit
fi

if [ "${1:-}" = suite ]; then
    sanitizer_options # used only by a sanitizer build
    suite_under_load "${2:?build folder}"
    exit
fi

status=0
bash "$here/scripts/build.sh" "$here/build"
suite_under_load "$here/build" || status=1

bash "$here/scripts/build.sh" "$here/build-asan" -DMERK_SANITIZE=ON
sanitizer_options
suite_under_load "$here/build-asan" || status=1
exit "$status"
