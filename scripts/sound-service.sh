# Starts a private PulseAudio server with a null sink for the playback test,
# when none is reachable. Sourced by test.sh; failures only skip that test.
# The server and the script's own pactl calls keep their cookie and state in a home folder of
# their own, never in the user's.
start_sound_service() {
    MERK_PULSE_HOME=$(mktemp -d)
    if HOME=$MERK_PULSE_HOME pactl info >/dev/null 2>&1; then return 0; fi
    command -v pulseaudio >/dev/null 2>&1 || return 0
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    HOME=$MERK_PULSE_HOME pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        -L module-native-protocol-unix \
        -L "module-null-sink sink_name=nullsink" >/dev/null 2>&1 &
    MERK_PULSE_PID=$!
    for _ in $(seq 50); do
        HOME=$MERK_PULSE_HOME pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 0
}
stop_sound_service() {
    if [ -n "${MERK_PULSE_PID:-}" ]; then
        kill "$MERK_PULSE_PID" 2>/dev/null || true
        wait "$MERK_PULSE_PID" 2>/dev/null || true
    fi
    if [ -n "${MERK_PULSE_HOME:-}" ]; then rm -rf "$MERK_PULSE_HOME"; fi
}
