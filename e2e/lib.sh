# Helpers for the end-to-end scenarios: start the built program in a working folder on the
# X display, find its window, click its controls by their place, type, read what the screen
# shows (pixels of a screenshot, text copied through the clipboard), and wait for conditions
# by polling instead of fixed sleeps.
# Needs: DISPLAY (Xvfb with openbox), BUILD (the build folder), WORK (a fresh folder).

# Places of the controls in the window's design (left, top of their centre), in pixels at the
# design's factor 1. The window draws its design larger or smaller (to fit the screen, or as the
# desktop's text size asks), centred in its client area: every helper below takes design
# coordinates and finds the place on the screen.
readonly AT_LOAD="728 392"    # "Text laden"
readonly AT_WORK="728 440"    # the work button
readonly AT_END="728 520"     # "Programm-Ende"
readonly AT_INPUT="312 512"   # the yellow input box
readonly AT_HELP="728 128"    # the help box
readonly AT_TEXT="312 248"    # the text view
readonly AT_GRID="12 470"     # the correction panel, left of its first cell

fail() {
    echo "    FAIL: $*" >&2
    return 1
}

# Succeeds when the command fails.
not() { ! "$@"; }

# Polls a command until it succeeds, every 50 ms, for at most $1 seconds.
wait_until() {
    local seconds=$1
    shift
    local tries=$((seconds * 20))
    while ((tries-- > 0)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    fail "timed out waiting for: $*"
}

# Starts the program in $WORK with the given extra arguments; sets PROGRAM_PID and WINDOW.
start_program() {
    (cd "$WORK" && exec "$BUILD/merkflunder" "$@" >"$WORK.log" 2>&1) &
    PROGRAM_PID=$!
    wait_until 20 main_window || return 1
    WINDOW=$(main_window)
    [ -n "$WINDOW" ] || fail "the program did not start" || return 1
    # The start-up sequence has run once the help box shows its first message.
    wait_until 20 pixel_is "$AT_HELP" "255,223,223" || return 1
}

main_window() {
    program_running || return 0 # ends the wait at once; the caller then fails
    # The window of this program's process (--all: every condition, not any of them): a second
    # program may show one of the same name.
    xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name '^Merkflunder$' 2>/dev/null | head -1 | grep .
}

# The client area's absolute origin on the screen ("X Y").
origin() {
    xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}

# How the window draws its design of 841 x 553: "FACTOR X Y", where X Y is the design's top left
# corner on the screen. The design fills the client area at the largest factor that fits, centred.
design_on_screen() {
    xwininfo -id "$WINDOW" | awk '
        /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2}
        END {
            f = w / 841; if (h / 553 < f) f = h / 553
            printf "%.6f %d %d\n", f, x + int((w - int(841 * f + 0.5)) / 2), y + int((h - int(553 * f + 0.5)) / 2)
        }'
}

# A point of the design on the screen: "X Y".
screen_point() {
    local f dx dy
    read -r f dx dy <<<"$(design_on_screen)"
    awk -v f="$f" -v dx="$dx" -v dy="$dy" -v x="$1" -v y="$2" \
        'BEGIN {printf "%d %d\n", dx + int(x * f + 0.5), dy + int(y * f + 0.5)}'
}

# A region of the design ("X Y W H") on the screen: "X Y W H".
screen_region() {
    local f dx dy x y w h
    read -r f dx dy <<<"$(design_on_screen)"
    read -r x y w h <<<"$1"
    awk -v f="$f" -v dx="$dx" -v dy="$dy" -v x="$x" -v y="$y" -v w="$w" -v h="$h" 'BEGIN {
        l = int(x * f + 0.5); t = int(y * f + 0.5)
        printf "%d %d %d %d\n", dx + l, dy + t, int((x + w) * f + 0.5) - l, int((y + h) * f + 0.5) - t
    }'
}

# Clicks (or double-clicks with "2") at a place of the window's design.
click_at() {
    local sx sy
    read -r sx sy <<<"$(screen_point "$1" "$2")"
    click_screen "$sx" "$sy" "${3:-1}"
}

# Clicks at an absolute place on the screen. (No --sync: it waits for ever when the pointer
# is already there.)
click_screen() {
    xdotool mousemove "$1" "$2" click --repeat "${3:-1}" --delay 80 1
}

keys() { xdotool key --clearmodifiers --delay 30 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

# The colour "R,G,B" of a pixel of the window's design, from a screenshot of the screen.
pixel() {
    local sx sy
    read -r sx sy <<<"$(screen_point "$1" "$2")"
    import -window root -crop "1x1+$sx+$sy" -depth 8 txt:- 2>/dev/null |
        sed -n 's/^[^:]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p'
}

pixel_is() {
    local x y
    read -r x y <<<"$1"
    [ "$(pixel "$x" "$y")" = "$2" ]
}

# True when a region of the design ("X Y W H") holds a dark pixel (text, for example).
ink_in() {
    screen_ink "$(screen_region "$1")"
}

# The same for a region of the screen.
screen_ink() {
    local x y w h darkest
    read -r x y w h <<<"$1"
    darkest=$(import -window root -crop "${w}x${h}+$x+$y" -colorspace Gray -format '%[min]' info: 2>/dev/null)
    awk -v d="${darkest:-65535}" 'BEGIN {exit !(d < 20000)}'
}

# True when a region of the design ("X Y W H") holds a pixel of the colour "R,G,B".
color_in() {
    local x y w h
    read -r x y w h <<<"$(screen_region "$1")"
    local pixels # read whole first: grep -q would end the pipe early, a failure under pipefail
    pixels=$(import -window root -crop "${w}x${h}+$x+$y" -depth 8 txt:- 2>/dev/null)
    grep -qF ": ($2)" <<<"$pixels"
}

# True when a region of the design ("X Y W H") holds a green pixel, as a glyph of an enabled
# button has (the style tints it a little while the button has the focus from the keyboard).
green_in() {
    local x y w h
    read -r x y w h <<<"$(screen_region "$1")"
    local pixels
    pixels=$(import -window root -crop "${w}x${h}+$x+$y" -depth 8 txt:- 2>/dev/null)
    sed -n 's/^[^:]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p' <<<"$pixels" |
        awk '$1 <= 40 && $2 >= 100 && $3 <= 60 {found = 1} END {exit !found}'
}

# The work button is enabled once its tick glyph is green (grey while disabled). Keys and
# clicks queued before that would reach a disabled button.
wait_work_enabled() {
    wait_until 10 green_in "632 416 193 49" || fail "the work button stays disabled"
}

# Saves a screenshot of the whole screen (kept for a failing scenario).
screenshot() { import -window root "$1" 2>/dev/null; }

# The text of a memo as a person copies it: click into it, select all, copy, read the clipboard.
copied_text() {
    local x y
    read -r x y <<<"$1"
    printf '' | xclip -selection clipboard -i >/dev/null 2>&1
    click_at "$x" "$y"
    keys ctrl+a ctrl+c
    xclip -selection clipboard -o 2>/dev/null
}

copied_text_has() {
    local text
    text=$(copied_text "$1")
    grep -qF -- "$2" <<<"$text"
}

program_running() { kill -0 "$PROGRAM_PID" 2>/dev/null; }
program_ended() { ! program_running; }

# Ends the program if it still runs.
stop_program() {
    if [ -n "${PROGRAM_PID:-}" ] && program_running; then
        kill "$PROGRAM_PID" 2>/dev/null
        wait "$PROGRAM_PID" 2>/dev/null
    fi
    return 0
}

# The windows of the program besides the main window (dialogs, popup lists), visible ones
# only. (A search by process would also find the window manager's frames.)
other_windows() {
    xdotool search --onlyvisible --classname '^merkflunder$' 2>/dev/null | grep -v "^$WINDOW\$"
}

# --- the workshop -----------------------------------------------------------------------------

# Starts the workshop in $WORK with the given arguments (its output added to
# $WORK.werkstatt.log) and waits for its main window; sets WORKSHOP_PID and WORKSHOP_WINDOW.
start_workshop() {
    (cd "$WORK" && exec "$BUILD/werkstatt/merkflunder-werkstatt" "$@" >>"$WORK.werkstatt.log" 2>&1) &
    WORKSHOP_PID=$!
    wait_until 20 workshop_window '. Merkflunder-Textwerkstatt$' || fail "the workshop did not start" || return 1
    WORKSHOP_WINDOW=$(workshop_window '. Merkflunder-Textwerkstatt$')
}

# The workshop's window whose title matches the pattern: the main window ("NAME – ..."), or a
# message box ('^Merkflunder-Textwerkstatt$').
workshop_window() {
    xdotool search --all --onlyvisible --pid "$WORKSHOP_PID" --name "$1" 2>/dev/null | head -1 | grep .
}

# Activates the workshop's window or box, once it shows.
activate_workshop_window() {
    wait_until 10 workshop_window "$1" || fail "no window '$1'" || return 1
    local window
    window=$(workshop_window "$1")
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

# Ends the workshop by Ctrl+Q, with nothing unsaved, and waits until it has gone.
quit_workshop() {
    keys ctrl+q
    wait_until 10 not kill -0 "$WORKSHOP_PID" || fail "the workshop did not close"
}

# Takes the exercise that the workshop's "Ausprobieren" started, found by its command line
# (a pattern for pgrep -f): sets PROGRAM_PID and WINDOW, activates the window and waits, as
# start_program does, until the start-up sequence has run.
find_program() {
    wait_until 20 pgrep -f "$1" || fail "the exercise did not start" || return 1
    PROGRAM_PID=$(pgrep -f "$1" | head -1)
    wait_until 20 main_window || return 1
    WINDOW=$(main_window)
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null
    wait_until 20 pixel_is "$AT_HELP" "255,223,223" || return 1
}

# --- the records ------------------------------------------------------------------------------

# The records file decoded: "score<TAB>name" lines in UTF-8.
records() {
    "$BUILD/e2e/records_tool" dump "$WORK/sub/Merkflunder.rek" | iconv -f WINDOWS-1252 -t UTF-8
}

# How many records the table keeps: the program's own number.
record_count() { "$BUILD/e2e/records_tool" count; }

# Writes the records file with every rank: the scores from HIGHEST down in steps of STEP, the
# names "Kind 1", "Kind 2", ...
write_records() { "$BUILD/e2e/records_tool" descending "$WORK/sub/Merkflunder.rek" "$1" "$2"; }

# --- screens of other sizes -------------------------------------------------------------------

# Starts a virtual screen of its own, of SIZE ("WxH"), with the window manager, BOTTOM pixels
# at the bottom kept free as a taskbar would (openbox's margin, which its work area leaves out),
# and the German keyboard; the scenario's shell uses it from then on, and it ends with the
# scenario (which runs in a shell of its own).
own_screen() {
    local size=$1 bottom=${2:-0} d=120
    while [ -e "/tmp/.X11-unix/X$d" ] || [ -e "/tmp/.X$d-lock" ]; do d=$((d + 1)); done
    Xvfb ":$d" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    OWN_XVFB=$!
    export DISPLAY=":$d"
    # Every program the scenario left running goes too: the wait would hang on it.
    trap 'stop_program; kill ${OWN_WM:-} $OWN_XVFB $(jobs -p) 2>/dev/null; wait 2>/dev/null' EXIT
    wait_until 20 xdpyinfo || return 1
    local config="$WORK/.openbox"
    mkdir -p "$config"
    sed "s|<bottom>0</bottom>|<bottom>$bottom</bottom>|" /etc/xdg/openbox/rc.xml >"$config/rc.xml"
    XDG_CACHE_HOME="$config" openbox --config-file "$config/rc.xml" >/dev/null 2>&1 &
    OWN_WM=$!
    wait_until 20 bash -c "xprop -root _NET_WORKAREA | grep -q '= '" || return 1
    setxkbmap -layout de
}

# The client area's size ("W H"), once it has kept it for a moment: the window settles at its
# size once shown, when the window manager's frame is known.
settled_size() {
    local before after
    before=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    sleep 0.3
    after=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    [ "$before" = "$after" ] && echo "$after"
}

# The screen's work area, where windows go: "X Y W H".
work_area() {
    xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}'
}

# The window manager's frame around the window: "X Y W H".
frame_geometry() {
    local frame
    frame=$(xwininfo -id "$WINDOW" -children | awk '/Parent window id/ {print $4}')
    xwininfo -id "$frame" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# True when a region of the screen ("X Y W H") lies inside the work area.
in_work_area() {
    local x y w h ax ay aw ah
    read -r x y w h <<<"$1"
    read -r ax ay aw ah <<<"$(work_area)"
    [ "$x" -ge "$ax" ] && [ "$y" -ge "$ay" ] && [ $((x + w)) -le $((ax + aw)) ] && [ $((y + h)) -le $((ay + ah)) ]
}
