# The end-to-end scenarios. Each runs in a fresh working folder $WORK with the program started
# by start_program, and returns non-zero on the first check that fails.

readonly FRAGMENT="Gut so."
readonly WRONG="Gut sa."
readonly NAME="anna bär"

# A text of one fragment, and a records table whose lowest record one right answer beats.
prepare_exercise_folder() {
    printf '%s\r\n' "$FRAGMENT" >"$WORK/$1"
    write_beatable_records
}

# A records table whose lowest record, 1, one right answer beats, and no other: the records
# above it are 100 apart. RECORDS_WRITTEN keeps the table as written.
write_beatable_records() {
    local count
    count=$(record_count) || return 1
    write_records $((1 + (count - 1) * 100)) 100 || return 1
    RECORDS_WRITTEN=$(records)
}

# After a right answer beat the lowest record of write_beatable_records: the lowest rank holds
# the new name, and the ranks above it are as written.
new_record_at_the_lowest_rank() {
    local lowest
    lowest=$(records | tail -n 1)
    [[ "$lowest" =~ ^[0-9]+$'\t'"$NAME"$ ]] || fail "the lowest rank is '$lowest'" || return 1
    records | head -n -1 | diff - <(head -n -1 <<<"$RECORDS_WRITTEN") >/dev/null ||
        fail "the ranks above the lowest changed" || return 1
}

# Checks that ends both whole exercises: the completion screen, then the end button and the
# records file with the new name on the lowest rank. With "copy", the completion text is copied
# and read (which moves the focus into the text view).
finish_and_check_records() {
    local how=$1
    shift
    wait_until 10 pixel_is "$AT_TEXT" "255,0,0" || fail "no completion screen" || return 1
    if [ "$how" = copy ]; then
        wait_until 5 copied_text_has "$AT_TEXT" "Herzlichen Glückwunsch!" || return 1
        wait_until 5 copied_text_has "$AT_TEXT" "P.: $NAME" || return 1
    fi
    "$@" # ends the program: by the mouse or by the keyboard
    wait_until 10 program_ended || return 1
    new_record_at_the_lowest_rank
}

end_by_mouse() { click_at $AT_END; }
end_by_keyboard() {
    keys Tab # from the input box to the end button, the first of the control column
    keys Return
}

# A wrong attempt: type the wrong input, check; the correction grid appears.
wrong_attempt() {
    type_text "$WRONG"
    wait_work_enabled || return 1
    "$@" # checks: by the mouse or by Enter
    wait_until 10 pixel_is "$AT_GRID" "255,0,0" || fail "no correction grid" || return 1
}

scenario_whole_exercise_with_the_mouse() {
    prepare_exercise_folder "uebung.txt" # no Merkflunder.txt: the dialog opens
    start_program || return 1
    click_at $AT_LOAD
    wait_until 10 other_windows || return 1
    local dialog
    dialog=$(other_windows | head -1)
    # In the dialog's file list the folder "sub" comes first, the text second: double-click it.
    local dx dy
    read -r dx dy <<<"$(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')"
    local rx=$((dx + DIALOG_SECOND_ROW_X)) ry=$((dy + DIALOG_SECOND_ROW_Y))
    wait_until 10 screen_ink "$((rx - 30)) $((ry - 6)) 60 12" || fail "the file is not listed" || return 1
    click_screen "$rx" "$ry" 2
    exercise_by_mouse_once_loading
}

# The rest of a whole exercise by the mouse, once the load button has been clicked: the text
# loads; a wrong attempt, the right one, the name prompt, the completion and the end button.
exercise_by_mouse_once_loading() {
    wait_until 10 copied_text_has "$AT_TEXT" "$FRAGMENT" || fail "the text was not loaded" || return 1
    click_at $AT_WORK # "Übung starten": the fragment is shown
    click_at $AT_WORK # "Schreiben"
    click_at $AT_INPUT
    wrong_attempt click_at $AT_WORK || return 1
    click_at $AT_WORK # "Schreiben": the input is kept and selected
    keys BackSpace
    type_text "$FRAGMENT"
    wait_work_enabled || return 1
    click_at $AT_WORK # "Prüfen" by the mouse: right, and the name prompt opens
    wait_until 10 pixel_is "$AT_HELP" "0,255,0" || fail "no name prompt" || return 1
    type_text "$NAME" # typed at once, without a click into the box
    wait_work_enabled || return 1
    click_at $AT_WORK # "Fortsetzen"
    finish_and_check_records copy end_by_mouse
}

scenario_whole_exercise_with_the_keyboard() {
    prepare_exercise_folder "Merkflunder.txt"
    start_program || return 1
    keys Return # the load button has the focus
    wait_until 10 ink_in "40 88 200 24" || fail "the text was not loaded" || return 1
    keys Return # "Übung starten": the load moved the focus to the work button
    keys Return # "Schreiben"
    wrong_attempt keys Return || return 1
    keys Return # "Schreiben": the focus is on the work button after the grid
    keys BackSpace
    type_text "$FRAGMENT"
    wait_work_enabled || return 1
    keys Return # "Prüfen"
    wait_until 10 pixel_is "$AT_HELP" "0,255,0" || fail "no name prompt" || return 1
    type_text "$NAME"
    wait_work_enabled || return 1
    keys Return # "Fortsetzen"
    finish_and_check_records look end_by_keyboard
}

scenario_dialog_prefix_and_return() {
    printf 'Eins. Zwei.\r\n' >"$WORK/other.txt"
    start_program || return 1
    click_at $AT_LOAD
    wait_until 10 other_windows || return 1
    local before
    before=$(other_windows | wc -l)
    type_text "other"
    # The completer's list opens as a window of its own.
    wait_until 10 test "$(other_windows | wc -l)" -gt "$before" || fail "no completer list" || return 1
    keys Return
    wait_until 10 copied_text_has "$AT_TEXT" "Eins. Zwei." || fail "the text was not loaded" || return 1
    program_running || fail "the program ended" || return 1
    [ -z "$(other_windows)" ] || fail "a dialog is still open" || return 1
    click_at $AT_END
    wait_until 10 program_ended
}

scenario_close_box_during_writing() {
    prepare_exercise_folder "Merkflunder.txt"
    local before
    before=$(sha256sum <"$WORK/sub/Merkflunder.rek")
    start_program || return 1
    click_at $AT_LOAD
    click_at $AT_WORK
    click_at $AT_WORK # the writing phase runs
    type_text "Gu"
    wait_until 5 ink_in "40 495 120 30" || fail "the input box stays empty" || return 1
    # The close button at the right end of the window manager's title bar.
    local frame fx fy fw
    frame=$(xwininfo -id "$WINDOW" -children | awk '/Parent window id/ {print $4}')
    read -r fx fy fw <<<"$(xwininfo -id "$frame" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width/ {w=$2} END {print x, y, w}')"
    local ox oy
    read -r ox oy <<<"$(origin)"
    click_screen $((fx + fw - CLOSE_BUTTON_FROM_RIGHT)) $(((fy + oy) / 2))
    wait_until 10 program_ended || fail "the program did not end" || return 1
    [ "$(sha256sum <"$WORK/sub/Merkflunder.rek")" = "$before" ] || fail "the records file changed" || return 1
}

scenario_shift_enter_on_the_load_button() {
    printf 'Eins. Zwei.\r\n' >"$WORK/other.txt" # a load would open the dialog
    start_program || return 1
    keys shift+Return ctrl+Return alt+Return
    # A plain click that the program answers visibly: once the documentation view is hidden,
    # the keys before it have been handled as well.
    local doc
    doc=$(pixel 312 90)
    click_at 728 484 # the documentation button
    wait_until 10 bash -c "[ \"\$(source '$HERE/lib.sh'; WINDOW=$WINDOW; pixel 312 90)\" != '$doc' ]" ||
        fail "the documentation button did not answer" || return 1
    [ -z "$(other_windows)" ] || fail "a modified Enter opened the dialog" || return 1
    program_running || fail "the program ended" || return 1
    click_at $AT_END
    wait_until 10 program_ended
}

# The teachers' workshop, started by its installed menu entry's command line on a new file:
# a text typed and saved there is what the exercise then loads and cuts.
scenario_workshop_text_loads_in_the_exercise() {
    local prefix="$WORK/prefix"
    cmake --install "$BUILD" --prefix "$prefix" >/dev/null || fail "install failed" || return 1
    export HOME="$WORK/home" PATH="$prefix/bin:$PATH"
    mkdir -p "$HOME"
    local entry exec_line
    entry="$prefix/share/applications/de.merkflunder.Textwerkstatt.desktop"
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    local text="$WORK/Merkflunder.txt"
    (cd "$HOME" && exec ${exec_line/\%f/$text} >"$WORK.werkstatt.log" 2>&1) &
    WORKSHOP_PID=$!
    wait_until 20 xdotool search --onlyvisible --name 'Merkflunder-Textwerkstatt$' || return 1
    local workshop
    workshop=$(xdotool search --onlyvisible --name 'Merkflunder-Textwerkstatt$' | head -1)
    xdotool windowactivate --sync "$workshop" 2>/dev/null || xdotool windowfocus "$workshop"
    type_text "Eins, zwei. Drei!"
    keys ctrl+s
    wait_until 10 grep -q "Eins, zwei. Drei!" "$text" || fail "the text was not saved" || return 1
    quit_workshop || return 1

    start_program || return 1
    keys Return # the load button: Merkflunder.txt is there now
    wait_until 10 ink_in "40 88 200 24" || fail "the text was not loaded" || return 1
    keys Return # "Übung starten": the first fragment appears in the input box
    wait_until 10 copied_text_has "$AT_INPUT" "Eins," || fail "the first fragment is not \"Eins,\"" || return 1
    click_at $AT_END
    wait_until 10 program_ended
}

# Two programs in one folder, as after a double start: the second child finishes with a record
# and ends; then the first, idle all along, is ended. The record stays in the file.
scenario_two_windows_in_one_folder() {
    prepare_exercise_folder "Merkflunder.txt"
    start_program || return 1
    local idle_pid=$PROGRAM_PID idle_window=$WINDOW
    start_program || return 1
    xdotool windowactivate --sync "$WINDOW"
    keys Return # the load button has the focus
    wait_until 10 ink_in "40 88 200 24" || fail "the text was not loaded" || return 1
    keys Return # "Übung starten"
    keys Return # "Schreiben"
    type_text "$FRAGMENT"
    wait_work_enabled || return 1
    keys Return # "Prüfen": right, and the name prompt opens
    wait_until 10 pixel_is "$AT_HELP" "0,255,0" || fail "no name prompt" || return 1
    type_text "$NAME"
    wait_work_enabled || return 1
    keys Return # "Fortsetzen"
    wait_until 10 pixel_is "$AT_TEXT" "255,0,0" || fail "no completion screen" || return 1
    end_by_keyboard
    wait_until 10 program_ended || return 1
    PROGRAM_PID=$idle_pid WINDOW=$idle_window
    xdotool windowactivate --sync "$WINDOW"
    click_at $AT_END
    wait_until 10 program_ended || fail "the idle program did not end" || return 1
    new_record_at_the_lowest_rank
}

# Runs a command in a session bus of its own, with the accessibility bus it starts on demand.
# The buses' own messages are shown only when the command fails.
on_own_bus() {
    dbus-run-session -- "$@" 2>"$WORK.bus.log" | { grep -v '^SpiRegistry daemon' || true; } && return 0
    grep -v 'fd limit\|dbus-daemon\|SpiRegistry' "$WORK.bus.log" >&2
    return 1
}

# What a screen reader hears, through the real AT-SPI bus in a session bus of its own: the
# exercise walked by the keyboard through a load, two wrong checks, a right one, the name
# prompt and the completion (e2e/a11y.py checks names, descriptions and announcements).
scenario_screen_reader_follows_the_exercise() {
    prepare_exercise_folder "Merkflunder.txt"
    on_own_bus /usr/bin/python3 "$HERE/a11y.py" exercise "$BUILD/merkflunder" "$WORK"
}

# The workshop's names, the label of its hint table, and its Tab order.
scenario_screen_reader_follows_the_workshop() {
    printf 'Eins, zwei. Drei!\nohne Satzzeichen\n' >"$WORK/text.txt"
    export HOME="$WORK/home" # the workshop keeps its recent files there
    mkdir -p "$HOME"
    on_own_bus /usr/bin/python3 "$HERE/a11y.py" workshop "$BUILD/werkstatt/merkflunder-werkstatt" \
        "$WORK/text.txt"
}

# The controls that take the focus, in their Tab order, with their places in the design: from
# the load button at start, and the work button once a text is loaded.
readonly FOCUS_AT_START=("Text-laden:632 376 193 33" "Hilfe:632 80 193 97" "Doku-Knopf:632 472 193 25"
    "Übungstext:32 80 561 337" "Doku-Text:32 80 561 337" "Eingabefeld:32 488 561 49"
    "Programm-Ende:632 504 193 33")
readonly FOCUS_LOADED=("Arbeitsknopf:632 416 193 49")

# The focus frame of each control, measured from screenshots: the controls, from the one focused
# now, are shot with the focus on them, moving it on by Tab; each shot is compared with one that
# has the focus elsewhere. The frame must reach 3:1 against the control's edge and the panel.
focus_frames() {
    local scheme=$1 state=$2
    shift 2
    local controls=("$@") shots=() args=() i name place table
    for ((i = 0; i < ${#controls[@]}; i++)); do
        name=${controls[i]%%:*} place=${controls[i]#*:}
        local x y w h
        read -r x y w h <<<"$place"
        wait_until 5 color_in "$((x - 3)) $((y - 3)) $((w + 6)) 3" "255,255,0" ||
            fail "no focus frame around $name" || return 1
        shots+=("$BUILD/e2e-shots/focus-$scheme-$state-$i.png")
        screenshot "${shots[i]}"
        keys Tab
    done
    if [ ${#controls[@]} -eq 1 ]; then # a shot with the focus moved on
        local x y w h
        read -r x y w h <<<"${controls[0]#*:}"
        wait_until 5 not color_in "$((x - 3)) $((y - 3)) $((w + 6)) 3" "255,255,0" || return 1
        shots+=("$BUILD/e2e-shots/focus-$scheme-$state-next.png")
        screenshot "${shots[1]}"
    fi
    for ((i = 0; i < ${#controls[@]}; i++)); do
        name=${controls[i]%%:*} place=${controls[i]#*:}
        args+=("$name:${shots[i]}:${shots[$((i == 0 ? 1 : 0))]}:$(screen_region "$place" | tr ' ' ,)")
    done
    table=$(/usr/bin/python3 "$HERE/contrast.py" --focus "${args[@]}") || return 1
    local ok=0 band edge panel ratio
    while read -r name band edge panel ratio; do
        printf '    %-20s %-8s focus %-13s band %s px, touches %s and %s %5s:1\n' "$scheme" "$state" "$name" "$band" "$edge" "$panel" "$ratio"
        awk -v r="$ratio" -v b="$band" 'BEGIN {exit !(r >= 3 && b >= 2)}' || { fail "focus frame of $name under $scheme ($state)"; ok=1; }
    done <<<"$table"
    return $ok
}

# The caption of every button of the exercise against its face, under the light scheme, KDE's
# Breeze Dark and GNOME's Adwaita dark: at least 4.5:1, enabled and disabled; and the focus frame
# around every control that takes the focus, at least 3:1 against what it touches. The
# screenshots stay in the build folder (e2e-shots/contrast-*.png, focus-*.png) and the tables
# are printed.
scenario_captions_readable_under_every_scheme() {
    local ok=0 scheme state
    for scheme in light kde-breeze-dark gnome-adwaita-dark; do
        local home="$WORK/home-$scheme"
        mkdir -p "$home/.config"
        local env=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache")
        case $scheme in
        kde-breeze-dark)
            cp "$HERE/schemes/kdeglobals-breeze-dark" "$home/.config/kdeglobals"
            env+=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5)
            ;;
        gnome-adwaita-dark) env+=(XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark) ;;
        esac
        printf '%s\r\n' "$FRAGMENT" >"$WORK/Merkflunder.txt"
        (cd "$WORK" && exec env "${env[@]}" "$BUILD/merkflunder" >"$WORK.log" 2>&1) &
        PROGRAM_PID=$!
        wait_until 20 main_window || return 1
        WINDOW=$(main_window)
        wait_until 20 pixel_is "$AT_HELP" "255,223,223" || return 1
        for state in start loaded; do
            if [ $state = loaded ]; then
                keys Return # "Text laden": the work button is enabled, the load button disabled
                wait_until 10 ink_in "40 88 200 24" || fail "the text was not loaded" || return 1
                wait_work_enabled || return 1
            fi
            local shot="$BUILD/e2e-shots/contrast-$scheme-$state.png" glyph
            screenshot "$shot"
            glyph=$(screen_region "0 0 18 18" | cut -d' ' -f3)
            local table
            table=$(/usr/bin/python3 "$HERE/contrast.py" "$shot" \
                "Programm-Ende:$(screen_region "632 504 193 33" | tr ' ' ,):glyph=$glyph" \
                "Text-laden:$(screen_region "632 376 193 33" | tr ' ' ,):glyph=$glyph" \
                "Arbeitsknopf:$(screen_region "632 416 193 49" | tr ' ' ,):glyph=$glyph" \
                "Doku-Text:$(screen_region "632 472 193 25" | tr ' ' ,)") || return 1
            while read -r button face caption ratio; do
                printf '    %-20s %-8s %-13s face %s caption %s %5s:1\n' "$scheme" "$state" "$button" "$face" "$caption" "$ratio"
                awk -v r="$ratio" 'BEGIN {exit !(r >= 4.5)}' || { fail "$button under $scheme ($state): $ratio:1"; ok=1; }
            done <<<"$table"
            if [ $state = start ]; then
                focus_frames "$scheme" "$state" "${FOCUS_AT_START[@]}" || ok=1
            else
                focus_frames "$scheme" "$state" "${FOCUS_LOADED[@]}" || ok=1
            fi
        done
        stop_program
    done
    return $ok
}

# The workshop as a teacher uses it: in a folder whose old Merkflunder.txt holds another text, a
# new text with a misspelling, corrected through the spelling entries of the context menu
# (opened by the menu key at the cursor; the small test dictionary), saved under another name,
# then "Ausprobieren" (F5): the exercise's load button loads that text, not Merkflunder.txt.
scenario_workshop_try_out_of_a_text_saved_under_another_name() {
    printf 'Der alte Text.\r\n' >"$WORK/Merkflunder.txt"
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
    mkdir -p "$HOME"
    export MERKFLUNDER_HUNSPELL_DIR="$HERE/../testdata/hunspell"
    export MERKFLUNDER_PROGRAM="$BUILD/merkflunder"
    start_workshop || return 1
    activate_workshop_window '. Merkflunder-Textwerkstatt$' || return 1
    keys ctrl+n # "Neu": an untitled text
    wait_until 10 bash -c "xdotool getwindowname $WORKSHOP_WINDOW | grep -q '^Unbenannt'" ||
        fail "no new text" || return 1
    type_text "Der Fuchs im Wlad."
    keys Home ctrl+Right ctrl+Right ctrl+Right Right # into "Wlad"
    keys Menu # the context menu at the cursor: the suggestion "Wald" comes first
    wait_until 10 bash -c "[ \$(xdotool search --onlyvisible --classname '^merkflunder-werkstatt\$' | wc -l) -gt 1 ]" ||
        fail "no context menu" || return 1
    keys Down Return
    keys ctrl+shift+s # "Speichern unter"
    wait_until 10 bash -c "xdotool getactivewindow getwindowname | grep -qi 'speichern unter'" ||
        fail "no save dialog" || return 1
    keys ctrl+a # the name box holds the proposed name
    type_text "$WORK/Igel.txt"
    keys Return
    wait_until 10 grep -q "Der Fuchs im Wald." "$WORK/Igel.txt" ||
        fail "Igel.txt was not saved with the correction" || return 1
    xdotool windowactivate --sync "$WORKSHOP_WINDOW" 2>/dev/null
    keys F5 # "Ausprobieren"
    find_program "^$BUILD/merkflunder $XDG_RUNTIME_DIR/merkflunder-probelauf/probelauf-[^/]*/Igel.txt\$" ||
        return 1
    keys Return # the load button
    wait_until 10 ink_in "40 88 200 24" || fail "the text was not loaded" || return 1
    wait_until 5 copied_text_has "$AT_TEXT" "Der Fuchs im Wald." ||
        fail "the exercise does not show the saved text" || return 1
    click_at $AT_END
    wait_until 10 program_ended || return 1
    xdotool windowactivate --sync "$WORKSHOP_WINDOW" 2>/dev/null
    quit_workshop
}

# --- The workshop's recovery copy ---------------------------------------------------------------

# Opens the question about unsaved changes ("Neu"): every key typed before has been taken then.
ask_about_changes() {
    keys ctrl+n
    activate_workshop_window '^Merkflunder-Textwerkstatt$'
}

# A teacher's typing survives a kill after the recovery copy was written, SIGTERM while a
# question is open and SIGHUP (as at logout), and the end of the X server: the file stays as it
# was, the next start offers the text, "Wiederherstellen" (the default button) puts it back
# exactly, and once it is saved and the workshop closed no copy is left.
scenario_workshop_text_survives_kills_and_logouts() {
    local text="$WORK/Merkflunder.txt" main_display=$DISPLAY how typed status
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
    export XDG_STATE_HOME="$WORK/state"
    export MERKFLUNDER_RECOVERY_PAUSE_MS=300 # a short pause before the recovery copy
    mkdir -p "$HOME"
    local copies="$XDG_STATE_HOME/merkflunder"
    # A workshop left running by a failed step would stay on the screen for the next scenario.
    trap 'kill $(jobs -p) 2>/dev/null' EXIT
    for how in KILL TERM HUP X; do
        printf 'Es war einmal ein Bär.\n' >"$text"
        [ "$how" = X ] && { own_screen 1024x768 || return 1; }
        start_workshop "$text" || return 1
        activate_workshop_window '. Merkflunder-Textwerkstatt$' || return 1
        typed="Grüße ($how), "
        type_text "$typed"
        case $how in
        KILL)
            wait_until 10 grep -rqF "$typed" "$copies" || fail "no recovery copy after the pause" || return 1
            kill -KILL "$WORKSHOP_PID"
            ;;
        TERM)
            ask_about_changes || return 1
            kill -TERM "$WORKSHOP_PID"
            ;;
        HUP | X)
            ask_about_changes || return 1
            keys Escape
            wait_until 10 not workshop_window '^Merkflunder-Textwerkstatt$' || return 1
            if [ "$how" = HUP ]; then kill -HUP "$WORKSHOP_PID"; else kill "$OWN_XVFB"; fi
            ;;
        esac
        { wait "$WORKSHOP_PID"; } 2>/dev/null # without the shell's note of the signal
        status=$?
        echo "    $how: the workshop ended with status $status"
        [ "$(cat "$text")" = "Es war einmal ein Bär." ] || fail "$how: the file changed" || return 1
        [ "$(find "$WORK" -maxdepth 1 -type f | wc -l)" -eq 1 ] || fail "$how: a file beside the text" || return 1

        export DISPLAY=$main_display
        start_workshop "$text" || return 1
        activate_workshop_window '^Merkflunder-Textwerkstatt$' || fail "$how: nothing offered" || return 1
        keys Return # "Wiederherstellen"
        activate_workshop_window '. Merkflunder-Textwerkstatt$' || return 1
        keys ctrl+s
        wait_until 10 grep -qxF "${typed}Es war einmal ein Bär." "$text" ||
            fail "$how: the restored text was not saved as typed: $(cat "$text")" || return 1
        quit_workshop || return 1
        [ -z "$(ls -A "$copies")" ] || fail "$how: copies left after saving: $(ls "$copies")" || return 1
    done
}

# Every file under the working folder with its bytes' hash (links as links), one a line.
folder_hashes() {
    (cd "$WORK" && find . \( -type f -o -type l \) -print0 | sort -z | xargs -0 -r sha256sum)
}

# A teacher tries an unsaved draft (F5) and plays one fragment to a record: the draft runs in a
# trial folder of its own, with the class's records, documentation and cues; afterwards the
# working folder's files are byte for byte as before, and no trial folder is left.
scenario_workshop_trial_changes_nothing() {
    local draft="Neu so."
    printf 'Der alte Text.\r\n' >"$WORK/Merkflunder.txt"
    printf 'Anleitung\r\n' >"$WORK/Merkflunder.dok"
    write_beatable_records
    local before
    before=$(folder_hashes)
    export HOME="$WORK.home" XDG_CONFIG_HOME="$WORK.home/.config" XDG_DATA_HOME="$WORK.home/.local/share"
    mkdir -p "$HOME"
    export MERKFLUNDER_PROGRAM="$BUILD/merkflunder"
    local trials="$XDG_RUNTIME_DIR/merkflunder-probelauf"
    start_workshop || return 1
    activate_workshop_window '. Merkflunder-Textwerkstatt$' || return 1
    keys ctrl+a
    type_text "$draft"
    wait_until 10 bash -c "xdotool getwindowname $WORKSHOP_WINDOW | grep -q '^Merkflunder.txt\*'" ||
        fail "the draft is not shown as unsaved" || return 1
    keys F5 # "Ausprobieren"
    find_program "^$BUILD/merkflunder $trials/probelauf-[^/]*/Merkflunder.txt\$" || return 1
    keys Return # the load button
    wait_until 10 copied_text_has "$AT_TEXT" "$draft" || fail "the trial does not show the draft" || return 1
    click_at $AT_WORK # "Übung starten": the fragment is shown
    click_at $AT_WORK # "Schreiben"
    click_at $AT_INPUT
    type_text "$draft"
    wait_work_enabled || return 1
    click_at $AT_WORK # "Prüfen": right, and the score beats the lowest record
    wait_until 10 pixel_is "$AT_HELP" "0,255,0" || fail "no name prompt" || return 1
    type_text "$NAME"
    wait_work_enabled || return 1
    click_at $AT_WORK # "Fortsetzen": the completion screen
    wait_until 10 pixel_is "$AT_TEXT" "255,0,0" || fail "no completion screen" || return 1
    click_at $AT_END # the records are saved: in the trial's copy
    wait_until 10 program_ended || return 1
    # The trial's folder goes with the trial.
    wait_until 10 bash -c "[ -z \"\$(ls -A '$trials')\" ]" || fail "the trial folder is left" || return 1
    xdotool windowactivate --sync "$WORKSHOP_WINDOW" 2>/dev/null
    keys ctrl+q
    wait_until 10 other_workshop_box "$WORKSHOP_WINDOW" || fail "no question about the draft" || return 1
    keys alt+n # "Nicht speichern"
    wait_until 10 not kill -0 "$WORKSHOP_PID" || fail "the workshop did not close" || return 1
    [ "$(folder_hashes)" = "$before" ] || fail "the working folder changed: $(diff <(echo "$before") <(folder_hashes))" ||
        return 1
    [ -z "$(ls -A "$trials")" ] || fail "trial folders left: $(ls -A "$trials")" || return 1
    rm -rf "$HOME"
}

# A window of the workshop other than its main window (a message box) is shown.
other_workshop_box() {
    xdotool search --onlyvisible --classname '^merkflunder-werkstatt$' | grep -qv "^$1\$"
}

# --- What a child can type, through X input with the German keymap --------------------------

readonly AT_TEXT_TOP="40 88 200 24" # the first display lines of the text view

# The fragments of an exercise text, one a line, as the exercise cuts it (merkflunder-schnipsel
# reads and cuts it with the exercise's own code).
fragments_of() {
    "$BUILD/text/schnipsel/merkflunder-schnipsel" --json "$1" |
        /usr/bin/python3 -c 'import json, sys; print("\n".join(json.load(sys.stdin)["fragments"]))'
}

# The kinds of the hints on a text, one a line (the workshop's own checker, through the tool).
hint_kinds_of() {
    "$BUILD/text/schnipsel/merkflunder-schnipsel" --json "$1" |
        /usr/bin/python3 -c 'import json, sys; [print(h["kind"]) for h in json.load(sys.stdin)["hints"]]'
}

# The text view shows the text again: lavender between the letters (or the completion screen's
# red after the last fragment).
text_view_back() {
    color_in "$AT_TEXT_TOP" "223,223,254" || pixel_is "$AT_TEXT" "255,0,0"
}

# The X server's keycode of each key of its keymap, as sed commands that put the keycode for the
# key's XKB name ("s/AE12$/21/"). xdotool takes a number for a keycode: a keysym name could be
# found on another key (dead_circumflex is on "^" and on AltGr+Ä).
keycode_sed() {
    xkbcomp -xkb "$DISPLAY" - 2>/dev/null |
        sed -n 's/^ *<\([A-Z0-9]*\)> *= *\([0-9]*\);.*/s\/\1$\/\2\//p'
}

# One fragment from "Übung starten" or "Fortsetzen" to the check, typed key by key as the
# German keyboard table says (dead keys included); fails when the check finds it wrong, and then
# says what the input box holds.
type_fragment_and_check() {
    local fragment=$1 presses
    presses=$("$BUILD/e2e/keys_tool" keys "$fragment" | sed -f "$WORK/keycodes.sed") ||
        fail "no keys for „$fragment“" || return 1
    wait_until 10 text_view_back || return 1
    keys Return # the fragment is shown
    keys Return # "Schreiben"
    # shellcheck disable=SC2086 # one press a word
    xdotool key --clearmodifiers --delay 30 $presses
    wait_work_enabled || fail "„$fragment“: the length never matched" || return 1
    keys Return # "Prüfen"
    wait_until 10 text_view_back || return 1
    if pixel_is "$AT_GRID" "255,0,0"; then
        fail "„$fragment“, typed as the table says, was marked wrong: the box holds „$(copied_text "$AT_INPUT")“"
        return 1
    fi
}

# Types every fragment of the text in $WORK/Merkflunder.txt, each right; ends at the completion
# screen. The records are out of reach, so no name is asked for.
type_every_fragment() {
    write_records 999999 1
    local fragments
    mapfile -t fragments < <(fragments_of "$WORK/Merkflunder.txt")
    [ ${#fragments[@]} -gt 0 ] || fail "no fragments" || return 1
    keycode_sed >"$WORK/keycodes.sed"
    [ -s "$WORK/keycodes.sed" ] || fail "no keymap" || return 1
    start_program || return 1
    keys Return # "Text laden"
    wait_until 10 ink_in "$AT_TEXT_TOP" || fail "the text was not loaded" || return 1
    local fragment
    for fragment in "${fragments[@]}"; do
        type_fragment_and_check "$fragment" || return 1
    done
    wait_until 10 pixel_is "$AT_TEXT" "255,0,0" || fail "no completion screen" || return 1
}

# A text with every character the keyboard table calls typeable, in fragments of characters
# typed the same way: the workshop's checker finds nothing a child could not type (it only names
# keys), and a child typing each fragment by the table's keys gets every one right.
scenario_every_typeable_character_typed() {
    "$BUILD/e2e/keys_tool" typeable-text >"$WORK/Merkflunder.txt"
    local kinds
    kinds=$(hint_kinds_of "$WORK/Merkflunder.txt" | sort -u)
    [ "$kinds" = keys ] || fail "hints besides the keys: $kinds" || return 1
    type_every_fragment
}

# A text with each character a child cannot type between two letters: the checker hints each
# one; in the workshop "Alle ersetzen" (reached by Tab from the text, and Space) and a save leave
# none, and a child types every fragment of the saved text right.
scenario_untypeable_characters_replaced_in_the_workshop() {
    local text="$WORK/Merkflunder.txt" count
    "$BUILD/e2e/keys_tool" untypeable-text >"$text"
    # Every character but the letters between them, the points, the blanks and the line ends.
    count=$(/usr/bin/python3 -c 'import sys; print(sum(1 for c in open(sys.argv[1], encoding="utf-8").read() if not (c.isascii() and (c.isalpha() or c in ". \n"))))' "$text")
    [ "$(hint_kinds_of "$text" | grep -c '^untypeable$')" -eq "$count" ] ||
        fail "not each of the $count characters is hinted: $(hint_kinds_of "$text" | sort | uniq -c)" ||
        return 1
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
    mkdir -p "$HOME"
    start_workshop "$text" || return 1
    activate_workshop_window '. Merkflunder-Textwerkstatt$' || return 1
    keys Tab Tab Tab space # the text, the tabs, the fragments, "Alle ersetzen"
    keys ctrl+s
    wait_until 10 bash -c "! \"$BUILD/text/schnipsel/merkflunder-schnipsel\" --json '$text' | grep -q untypeable" ||
        fail "the saved text still holds characters a child cannot type" || return 1
    quit_workshop || return 1
    type_every_fragment
}

# --- the layout on other screens ---------------------------------------------------------------

# The panels of the design, which hold every other control: title, text, input, control column.
readonly PANELS=("8 8 825 49" "8 64 609 409" "8 480 609 65" "624 64 209 481")

# On the screen the scenario set up (own_screen) and with the environment it exported: the
# exercise starts, its window with its frame and every control lie inside the work area and are
# drawn where the design puts them at the window's factor (the screenshot stays in
# e2e-shots/fit-NAME.png), and a whole exercise works by the mouse and the keyboard.
fits_and_works() {
    local name=$1
    prepare_exercise_folder "Merkflunder.txt"
    start_program || return 1
    local size f dx dy
    wait_until 10 settled_size || return 1
    size=$(settled_size)
    read -r f dx dy <<<"$(design_on_screen)"
    printf '    %-28s screen %s, work area %s, window %s, %.3f screen pixels per design pixel\n' \
        "$name" "$(xdpyinfo | awk '/dimensions:/ {print $2}')" "$(work_area | tr ' ' ,)" \
        "${size/ /x}" "$f"
    screenshot "$BUILD/e2e-shots/fit-$name.png"
    in_work_area "$(frame_geometry)" || fail "the window's frame ($(frame_geometry)) is not in the work area" || return 1
    local panel
    for panel in "${PANELS[@]}"; do
        in_work_area "$(screen_region "$panel")" || fail "the panel at $panel is not in the work area" || return 1
    done
    # Where the design puts them: the yellow input box, the pink help box, the end button's cross.
    pixel_is "$AT_INPUT" "255,255,0" || fail "no input box at $AT_INPUT" || return 1
    pixel_is "$AT_HELP" "255,223,223" || fail "no help box at $AT_HELP" || return 1
    color_in "640 510 40 22" "255,0,0" || fail "no end button's cross" || return 1
    click_at $AT_LOAD
    exercise_by_mouse_once_loading
}

# A school netbook: 1024 x 600 with a taskbar of 30 pixels.
scenario_layout_fits_a_netbook_with_a_taskbar() {
    own_screen 1024x600 30 || return 1
    fits_and_works netbook
}

# The same netbook with the desktop's fonts at 120 dpi, which Qt draws at 1.25 times.
scenario_layout_fits_a_netbook_at_120_dpi() {
    own_screen 1024x600 30 || return 1
    export QT_FONT_DPI=120
    fits_and_works netbook-120dpi
}

# A full-HD screen scaled to twice, a common low-vision setting.
scenario_layout_fits_a_doubled_full_hd_screen() {
    own_screen 1920x1080 || return 1
    export QT_SCALE_FACTOR=2
    fits_and_works full-hd-doubled
}

# A laptop with the desktop's font at 14 points (KDE's setting): the window grows with it, as
# far as the screen allows.
scenario_layout_fits_a_laptop_with_a_14_point_font() {
    own_screen 1366x768 || return 1
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
    mkdir -p "$XDG_CONFIG_HOME"
    printf '[General]\nfont=Noto Sans,14,-1,5,50,0,0,0,0,0\n' >"$XDG_CONFIG_HOME/kdeglobals"
    fits_and_works laptop-14pt
}

# On a large screen: the zoom keys make the window larger and back, the choice is kept for the
# next start in the user's configuration folder; maximised by a double click on the title bar
# and resized by the window manager, the window draws the design at the largest factor that
# fits, centred on the navy background.
scenario_window_follows_its_size_and_the_zoom_keys() {
    own_screen 1920x1080 || return 1
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
    mkdir -p "$HOME"
    local kept="$XDG_CONFIG_HOME/merkflunder/uebung.ini" start larger
    prepare_exercise_folder "Merkflunder.txt"
    start_program || return 1
    wait_until 10 settled_size || return 1
    start=$(settled_size)
    [ ! -e "$kept" ] || fail "a zoom choice was written without the keys" || return 1
    keys ctrl+plus ctrl+plus # 1.1, then 1.25 times the design
    larger="$(awk 'BEGIN {printf "%d %d", int(841 * 1.25 + 0.5), int(553 * 1.25 + 0.5)}')"
    wait_until 10 test "$(settled_size)" = "$larger" || fail "Ctrl+Plus twice: $(settled_size)" || return 1
    grep -qx 'zoom=1.25' "$kept" || fail "the choice is not kept: $(cat "$kept")" || return 1
    pixel_is "$AT_INPUT" "255,255,0" || fail "no input box where the design puts it" || return 1
    click_at $AT_END
    wait_until 10 program_ended || return 1
    start_program || return 1 # starts at the kept size
    wait_until 10 test "$(settled_size)" = "$larger" || fail "restarted at $(settled_size)" || return 1
    keys ctrl+0 # back to the desktop's text size, and the choice forgotten
    wait_until 10 test "$(settled_size)" = "$start" || fail "Ctrl+0: $(settled_size)" || return 1
    ! grep -q zoom "$kept" || fail "Ctrl+0 kept $(cat "$kept")" || return 1

    local fx fy fw fh ox oy
    read -r fx fy fw fh <<<"$(frame_geometry)"
    read -r ox oy <<<"$(origin)"
    click_screen $((fx + fw / 2)) $(((fy + oy) / 2)) 2 # a double click on the title bar
    wait_until 10 bash -c "xwininfo -id $WINDOW | awk '/Width:/ {exit !(\$2 > 1800)}'" ||
        fail "not maximised" || return 1
    wait_until 10 settled_size || return 1
    layout_drawn maximised || return 1
    read -r fx fy fw fh <<<"$(frame_geometry)"
    read -r ox oy <<<"$(origin)"
    click_screen $((fx + fw / 2)) $(((fy + oy) / 2)) 2 # restored
    wait_until 10 test "$(settled_size)" = "$start" || fail "restored to $(settled_size)" || return 1
    xdotool windowsize "$WINDOW" 700 900
    wait_until 10 test "$(settled_size)" = "700 900" || fail "resized to $(settled_size)" || return 1
    layout_drawn narrow || return 1
    click_at $AT_END
    wait_until 10 program_ended
}

# The design where design_on_screen says it stands, centred on the navy background, in a window
# of any size; the screenshot stays in e2e-shots/size-NAME.png.
layout_drawn() {
    local f dx dy
    read -r f dx dy <<<"$(design_on_screen)"
    printf '    %-10s window %s, %.3f screen pixels per design pixel, design at %s,%s\n' \
        "$1" "$(settled_size | tr ' ' x)" "$f" "$dx" "$dy"
    screenshot "$BUILD/e2e-shots/size-$1.png"
    pixel_is "$AT_INPUT" "255,255,0" || fail "no input box where the design puts it" || return 1
    pixel_is "$AT_HELP" "255,223,223" || fail "no help box where the design puts it" || return 1
    color_in "640 510 40 22" "255,0,0" || fail "no end button's cross" || return 1
    # Navy beside or above the design, as far as the window reaches.
    local left top
    read -r left top <<<"$(screen_point 0 0)"
    if [ "$dx" -gt "$(origin | cut -d' ' -f1)" ]; then
        pixel_is "-3 270" "0,0,128" || fail "no navy left of the design" || return 1
    else
        pixel_is "420 -3" "0,0,128" || fail "no navy above the design" || return 1
    fi
}
