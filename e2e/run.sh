#!/usr/bin/env bash
# The end-to-end suite: starts a virtual screen (Xvfb) with a real window manager (openbox),
# runs each scenario against the built program, driven only by X input, and prints
# "N passed, N failed". Usage: e2e/run.sh BUILD_DIR [SCENARIO...]
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:?build folder}" && pwd)
shift
source "$HERE/lib.sh"
source "$HERE/scenarios.sh"

# The dialog's second file row and the title bar's close button, measured from the edges of
# the dialog and of the window manager's frame (openbox's default theme, Qt's file dialog).
DIALOG_SECOND_ROW_X=${DIALOG_SECOND_ROW_X:-163}
DIALOG_SECOND_ROW_Y=${DIALOG_SECOND_ROW_Y:-88}
CLOSE_BUTTON_FROM_RIGHT=${CLOSE_BUTTON_FROM_RIGHT:-12}

scenarios=("$@")
if [ ${#scenarios[@]} -eq 0 ]; then
    scenarios=(
        whole_exercise_with_the_mouse
        whole_exercise_with_the_keyboard
        dialog_prefix_and_return
        close_box_during_writing
        shift_enter_on_the_load_button
        workshop_text_loads_in_the_exercise
        workshop_try_out_of_a_text_saved_under_another_name
        workshop_text_survives_kills_and_logouts
        workshop_trial_changes_nothing
        two_windows_in_one_folder
        screen_reader_follows_the_exercise
        screen_reader_follows_the_workshop
        captions_readable_under_every_scheme
        every_typeable_character_typed
        untypeable_characters_replaced_in_the_workshop
        layout_fits_a_netbook_with_a_taskbar
        layout_fits_a_netbook_at_120_dpi
        layout_fits_a_doubled_full_hd_screen
        layout_fits_a_laptop_with_a_14_point_font
        window_follows_its_size_and_the_zoom_keys
    )
fi

# A free display number, the virtual screen, and the window manager on it.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export DISPLAY=":$display"
# -noreset: without it the server resets whenever its last client leaves (xdpyinfo below),
# and a client that connects during the reset (the window manager) is refused.
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
runtime=$(mktemp -d)
chmod 700 "$runtime"
cleanup() {
    stop_program
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
wait_until 20 xdpyinfo || exit 1
# Each run starts with a clean user: no settings, no Qt history, no sound.
export HOME="$runtime/home" XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/home/.config"
mkdir -p "$HOME"
unset QT_QPA_PLATFORM
XDG_CACHE_HOME="$runtime/wm" openbox >/dev/null 2>&1 & # its log stays out of the user's folders
wm_pid=$!
wait_until 20 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" || exit 1
# A German keyboard layout, so that "ä", "ö", "ü" and "ß" are keys of the keymap. xdotool
# types a character missing from the keymap by remapping a spare key for a moment, and the
# program may read the key after the mapping is already undone: the character is lost.
setxkbmap -layout de || exit 1

shots="$BUILD/e2e-shots"
mkdir -p "$shots"
passed=0
failed=0
for s in "${scenarios[@]}"; do
    WORK=$(mktemp -d)
    mkdir "$WORK/sub"
    PROGRAM_PID=
    WINDOW=
    started=$(date +%s.%N)
    if ( "scenario_$s" ); then
        result=ok
        passed=$((passed + 1))
    else
        result=FAILED
        failed=$((failed + 1))
        screenshot "$shots/$s.png"
        [ -s "$WORK.log" ] && sed 's/^/    program: /' "$WORK.log"
    fi
    PROGRAM_PID=$(pgrep -f "^$BUILD/merkflunder\$" | head -1)
    stop_program
    printf '%-45s %s (%s s)\n' "$s" "$result" "$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", b - a}')"
    rm -rf "$WORK" "$WORK.log"
done
# Nothing may have been written into the user's folders but the workshop's kept layout, which
# it writes there by design when it closes.
kept="$HOME/.config/merkflunder/werkstatt.ini"
leftovers=$(find "$HOME" -mindepth 1 ! -path "$HOME/.config" ! -path "$HOME/.config/merkflunder" \
    ! -path "$kept" 2>/dev/null)
if [ -n "$leftovers" ]; then
    echo "files written into the user's folders:" "$leftovers"
    failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
