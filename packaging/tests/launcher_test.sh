#!/bin/sh
# shellcheck disable=SC1111,SC2016,SC2030,SC2031 # German quotation marks; literal $HOME; each
# start sets its own PATH
# Runs merkflunder-start with home folders in a temporary place (with blanks in their names)
# and a stand-in program that records the folder it was started in.
# Then the school's settings (a class working folder, a template for new folders) and the
# errors the launcher shows in a window.
# Usage: launcher_test.sh LAUNCHER DEMO_DIR [SHIPPED_CONF]
set -u
launcher=$1
demo=$2
shipped_conf=${3:-}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

program="$root/stand-in program"
printf '#!/bin/sh\npwd >"$MERK_TEST_CWD"\n' >"$program"
chmod +x "$program"
# An xdg-user-dir that knows nothing, to reach the launcher's own reading of user-dirs.dirs.
mkdir "$root/no xdg"
printf '#!/bin/sh\nexit 1\n' >"$root/no xdg/xdg-user-dir"
chmod +x "$root/no xdg/xdg-user-dir"

# start HOME [PATH]: runs the launcher with that home folder and nothing else of the user's.
start() {
    rm -f "$root/cwd"
    (
        unset XDG_CONFIG_HOME XDG_DOCUMENTS_DIR
        export HOME="$1" PATH="${2:-$PATH}" MERK_TEST_CWD="$root/cwd"
        export MERKFLUNDER_DEMO_DIR="$demo" MERKFLUNDER_PROGRAM="$program"
        export MERKFLUNDER_CONF_DIR="$root/no conf"
        sh "$launcher"
    ) || fail "launcher ended with status $?"
}

# expect_started_in FOLDER: the program ran in FOLDER, which holds every demo file.
expect_started_in() {
    [ "$(cat "$root/cwd" 2>/dev/null)" = "$1" ] ||
        fail "program ran in '$(cat "$root/cwd" 2>/dev/null)', expected '$1'"
    for file in Merkflunder.txt Merkflunder.dok sub/o-oh.wav sub/bip.wav sub/hahn.wav \
        sub/tusch.wav sub/hex.jpg; do
        cmp -s "$demo/$file" "$1/$file" || fail "$1/$file is not the demo file"
    done
}

user_dirs() { # user_dirs HOME LINE: writes the user's user-dirs.dirs
    mkdir -p "$1/.config"
    printf '# written by xdg-user-dirs-update\n%s\n' "$2" >"$1/.config/user-dirs.dirs"
}

# First start fills the folder; the second keeps what the user changed and adds what is missing.
home="$root/home one"
user_dirs "$home" 'XDG_DOCUMENTS_DIR="$HOME/Meine Dokumente"'
work="$home/Meine Dokumente/Merkflunder"
start "$home"
expect_started_in "$work"
echo "Ein eigener Text." >"$work/Merkflunder.txt"
echo "records" >"$work/sub/Merkflunder.rek"
echo "own cue" >"$work/sub/bip.wav"
rm "$work/Merkflunder.dok"
start "$home"
[ "$(cat "$work/Merkflunder.txt")" = "Ein eigener Text." ] || fail "changed Merkflunder.txt overwritten"
[ "$(cat "$work/sub/Merkflunder.rek")" = "records" ] || fail "records file changed"
[ "$(cat "$work/sub/bip.wav")" = "own cue" ] || fail "replaced cue overwritten"
cmp -s "$demo/Merkflunder.dok" "$work/Merkflunder.dok" || fail "missing Merkflunder.dok not restored"
[ "$(cat "$root/cwd")" = "$work" ] || fail "second start not in $work"

# Where the folder goes: one row per case, "name|user-dirs.dirs line|existing folder|expected".
while IFS='|' read -r name line existing expected; do
    home="$root/home $name"
    mkdir -p "$home"
    [ -n "$line" ] && user_dirs "$home" "$line"
    [ -n "$existing" ] && mkdir -p "$home/$existing"
    start "$home"
    expect_started_in "$home/$expected"
    start "$home" "$root/no xdg:$PATH"
    expect_started_in "$home/$expected"
done <<'ROWS'
configured|XDG_DOCUMENTS_DIR="$HOME/Unterlagen 2024"||Unterlagen 2024/Merkflunder
not configured, German||Dokumente|Dokumente/Merkflunder
not configured|||Documents/Merkflunder
configured as home|XDG_DOCUMENTS_DIR="$HOME/"|Dokumente|Dokumente/Merkflunder
ROWS

# --werkstatt starts the workshop in the same folder, with a file named relative to the caller.
workshop="$root/stand-in workshop"
printf '#!/bin/sh\npwd >"$MERK_TEST_CWD"\nfor a in "$@"; do echo "$a"; done >>"$MERK_TEST_CWD"\n' >"$workshop"
chmod +x "$workshop"
home="$root/home werkstatt"
mkdir -p "$home/Dokumente" "$root/Texte"
while IFS='|' read -r name args expected; do
    rm -f "$root/cwd"
    (
        unset XDG_CONFIG_HOME XDG_DOCUMENTS_DIR
        export HOME="$home" MERK_TEST_CWD="$root/cwd" MERKFLUNDER_DEMO_DIR="$demo"
        export MERKFLUNDER_WERKSTATT_PROGRAM="$workshop" MERKFLUNDER_CONF_DIR="$root/no conf"
        cd "$root/Texte" || exit 1
        # shellcheck disable=SC2086 # the row's arguments hold no blanks
        sh "$launcher" --werkstatt $args
    ) || fail "$name: launcher ended with status $?"
    # shellcheck disable=SC2086 # no expected file gives no line
    printf '%s\n' "$home/Dokumente/Merkflunder" $expected | cmp -s - "$root/cwd" ||
        fail "$name: workshop ran as '$(cat "$root/cwd" 2>/dev/null)'"
done <<ROWS
without file||
absolute file|/tmp/a.txt|/tmp/a.txt
relative file|neu.txt|$root/Texte/neu.txt
ROWS
cmp -s "$demo/Merkflunder.txt" "$home/Dokumente/Merkflunder/Merkflunder.txt" ||
    fail "workshop folder has no demo text"

# The school's settings and the error window. The stand-in workshop records the message it is
# asked to show; a display is pretended so that the launcher asks for the window.
messenger="$root/stand-in messenger"
printf '#!/bin/sh\n[ "$1" = --meldung ] && printf "%%s\\n" "$2" >>"$MERK_TEST_MESSAGES"\n' >"$messenger"
chmod +x "$messenger"
class="$root/klasse 3a"
mkdir -p "$class/sub"
vorlage_conf="$root/conf with vorlage"
mkdir -p "$vorlage_conf/vorlage/sub"
echo "Der Text der Klasse." >"$vorlage_conf/vorlage/Merkflunder.txt"
echo "Ton der Klasse" >"$vorlage_conf/vorlage/sub/tusch.wav"

# run_case CONF_DIR HOME PROGRAM: the launcher with that conf folder, home and program, as from
# the menu; its status in $status, its stderr in $root/err, shown messages in $root/messages.
run_case() {
    rm -f "$root/cwd" "$root/messages"
    (
        unset XDG_CONFIG_HOME XDG_DOCUMENTS_DIR WAYLAND_DISPLAY
        export HOME="$2" PATH="$root/no xdg:$PATH" MERK_TEST_CWD="$root/cwd" DISPLAY=:77
        export MERKFLUNDER_DEMO_DIR="${MERK_CASE_DEMO:-$demo}" MERKFLUNDER_PROGRAM="$3"
        export MERKFLUNDER_WERKSTATT_PROGRAM="$messenger" MERKFLUNDER_CONF_DIR="$1"
        export MERK_TEST_MESSAGES="$root/messages"
        # A file size limit (in blocks of 512 bytes) plays a disk that fills during the copy.
        [ -n "${MERK_CASE_FSIZE:-}" ] && ulimit -f "$MERK_CASE_FSIZE"
        sh "$launcher"
    ) 2>"$root/err"
    status=$?
}

# conf NAME LINE...: a conf folder NAME holding merkflunder.conf with those lines.
conf() {
    dir="$root/conf $1"
    shift
    mkdir -p "$dir"
    printf '%s\n' "$@" >"$dir/merkflunder.conf"
}
conf class "# Klasse 3a" "Arbeitsordner=$class"
conf "class with blanks" "  Arbeitsordner = $class  "
conf "class twice" "Arbeitsordner=/nirgends" "Arbeitsordner=$class"
conf "commented" "#Arbeitsordner=$class"
conf "missing folder" "Arbeitsordner=$root/gibt es nicht"
conf "empty" "Arbeitsordner="
mkdir -p "$root/klasse ohne sub"
conf "no sub" "Arbeitsordner=$root/klasse ohne sub"
mkdir -p "$root/conf shipped"
[ -n "$shipped_conf" ] && cp "$shipped_conf" "$root/conf shipped/merkflunder.conf"

# One row per case: "name|conf folder|home (created unless it says 'none')|status|folder the
# program ran in (empty: not started)|text in the error window (empty: no window)".
while IFS='|' read -r name confdir home want_status want_folder want_message; do
    case $home in none) home="$root/kein zuhause" ;; *) home="$root/home $home" && mkdir -p "$home" ;; esac
    run_case "$confdir" "$home" "$program"
    [ "$status" -eq "$want_status" ] || fail "$name: status $status, expected $want_status: $(cat "$root/err")"
    got_folder=$(cat "$root/cwd" 2>/dev/null)
    [ "$got_folder" = "$want_folder" ] || fail "$name: program ran in '$got_folder', expected '$want_folder'"
    if [ -n "$want_message" ]; then
        grep -qF -- "$want_message" "$root/messages" 2>/dev/null ||
            fail "$name: no window saying '$want_message' ($(cat "$root/messages" 2>/dev/null))"
        grep '^merkflunder-start: ' "$root/err" | grep -qF -- "$want_message" ||
            fail "$name: stderr does not say '$want_message'"
    else
        [ -s "$root/messages" ] && fail "$name: unexpected window: $(cat "$root/messages")"
    fi
done <<ROWS
class folder|$root/conf class|c1|0|$class|
class folder, blanks around|$root/conf class with blanks|c2|0|$class|
class folder, last line counts|$root/conf class twice|c3|0|$class|
class folder without a home|$root/conf class|none|0|$class|
commented conf|$root/conf commented|c4|0|$root/home c4/Documents/Merkflunder|
shipped conf|$root/conf shipped|c5|0|$root/home c5/Documents/Merkflunder|
empty folder name|$root/conf empty|c6|0|$root/home c6/Documents/Merkflunder|
class folder missing|$root/conf missing folder|c7|1||$root/gibt es nicht
class folder without sub|$root/conf no sub|c8|1||keine Rekorde speichern
no home folder|$root/no conf|none|1||Es gibt keinen persönlichen Ordner
ROWS
# The class folder is the school's: nothing is copied into it.
[ -e "$class/Merkflunder.txt" ] || [ -e "$class/sub/hex.jpg" ] && fail "demo files copied into the class folder"
if [ -n "$shipped_conf" ]; then
    grep -v '^#' "$shipped_conf" | grep -q . && fail "the shipped conf has a line that is not commented"
    grep -q '^#Arbeitsordner=' "$shipped_conf" || fail "the shipped conf does not show Arbeitsordner="
fi

# A missing program and missing demo files are told in the window; without demo files the
# program still starts.
home="$root/home errors"
mkdir -p "$home"
run_case "$root/no conf" "$home" "$root/kein programm"
[ "$status" -eq 1 ] || fail "missing program: status $status"
grep -qF "Das Programm „$root/kein programm“ fehlt" "$root/messages" 2>/dev/null ||
    fail "missing program: no window"
MERK_CASE_DEMO="$root/keine beispiele" run_case "$root/no conf" "$home" "$program"
[ "$status" -eq 0 ] || fail "missing demo files: status $status"
grep -qF "Die Beispieldateien fehlen" "$root/messages" 2>/dev/null || fail "missing demo files: no window"
[ "$(cat "$root/cwd" 2>/dev/null)" = "$home/Documents/Merkflunder" ] || fail "missing demo files: program not started"

# A documents folder the user may not write to (root may write anywhere: skipped).
if [ "$(id -u)" -ne 0 ]; then
    home="$root/home read-only"
    mkdir -p "$home/Dokumente"
    chmod 555 "$home/Dokumente"
    run_case "$root/no conf" "$home" "$program"
    chmod 755 "$home/Dokumente"
    [ "$status" -eq 1 ] || fail "read-only documents: status $status"
    grep -qF "konnte nicht angelegt werden" "$root/messages" 2>/dev/null ||
        fail "read-only documents: no window"
else
    echo "SKIP: running as root, the read-only documents folder cannot be set up"
fi

# The template goes into a new per-user folder, before the demo files, and never again.
home="$root/home vorlage"
mkdir -p "$home"
work="$home/Documents/Merkflunder"
run_case "$vorlage_conf" "$home" "$program"
[ "$status" -eq 0 ] || fail "template: status $status"
[ "$(cat "$work/Merkflunder.txt")" = "Der Text der Klasse." ] || fail "template text not in the new folder"
[ "$(cat "$work/sub/tusch.wav")" = "Ton der Klasse" ] || fail "template cue not in the new folder"
cmp -s "$demo/Merkflunder.dok" "$work/Merkflunder.dok" || fail "template: demo files do not fill in"
cmp -s "$demo/sub/bip.wav" "$work/sub/bip.wav" || fail "template: demo cues do not fill in"
echo "Ein eigener Text." >"$work/Merkflunder.txt"
rm "$work/sub/tusch.wav"
run_case "$vorlage_conf" "$home" "$program"
[ "$(cat "$work/Merkflunder.txt")" = "Ein eigener Text." ] || fail "template overwrote the child's text"
cmp -s "$demo/sub/tusch.wav" "$work/sub/tusch.wav" ||
    fail "template copied into an existing folder (a missing cue comes from the demo)"
# An existing folder from before the template was set up keeps its demo text.
home="$root/home before vorlage"
mkdir -p "$home"
run_case "$root/no conf" "$home" "$program"
run_case "$vorlage_conf" "$home" "$program"
cmp -s "$demo/Merkflunder.txt" "$home/Documents/Merkflunder/Merkflunder.txt" ||
    fail "template copied into a folder that existed"

# A disk that fills during the first start's copy: each file is there whole or not at all, the
# window names what is missing, and the exercise does not start without its text. The next
# start with room completes the folder and keeps what the teacher changed.
demo_files="Merkflunder.txt Merkflunder.dok sub/bip.wav sub/hahn.wav sub/hex.jpg sub/o-oh.wav sub/tusch.wav"
# expect_whole_or_missing FOLDER: every demo file in FOLDER is the demo's, and no temporary copy
# is left.
expect_whole_or_missing() {
    for file in $demo_files; do
        [ ! -e "$1/$file" ] || cmp -s "$demo/$file" "$1/$file" || fail "$1/$file is cut short"
    done
    leftovers=$(find "$1" -name '*.kopie-*')
    [ -z "$leftovers" ] || fail "temporary copies left: $leftovers"
}
# One row per limit: "blocks of 512 bytes|status|started (yes or no)|a file it lacks".
while IFS='|' read -r blocks want_status started lacks; do
    name="full disk at $blocks blocks"
    home="$root/home full $blocks"
    work="$home/Documents/Merkflunder"
    mkdir -p "$home"
    MERK_CASE_FSIZE=$blocks run_case "$root/no conf" "$home" "$program"
    [ "$status" -eq "$want_status" ] || fail "$name: status $status, expected $want_status"
    if [ "$started" = yes ]; then
        [ "$(cat "$root/cwd" 2>/dev/null)" = "$work" ] || fail "$name: not started"
    else
        [ -e "$root/cwd" ] && fail "$name: started without its text"
    fi
    [ ! -e "$work/$lacks" ] || fail "$name: $lacks was copied"
    if ! grep -qF "konnten nicht nach „$work“ kopiert werden:" "$root/messages" 2>/dev/null ||
        ! grep -qF " $lacks" "$root/messages"; then
        fail "$name: no window naming $lacks: $(cat "$root/messages" 2>/dev/null)"
    fi
    expect_whole_or_missing "$work"
    [ -e "$work/Merkflunder.txt" ] && echo "Ein eigener Text." >"$work/Merkflunder.txt"
    run_case "$root/no conf" "$home" "$program"
    if [ "$status" -ne 0 ] || [ -s "$root/messages" ]; then
        fail "$name: second start: status $status: $(cat "$root/messages" 2>/dev/null)"
    fi
    for file in $demo_files; do
        [ "$file" = Merkflunder.txt ] && [ "$started" = yes ] && continue
        cmp -s "$demo/$file" "$work/$file" || fail "$name: second start did not complete $file"
    done
    [ "$started" = no ] || [ "$(cat "$work/Merkflunder.txt")" = "Ein eigener Text." ] ||
        fail "$name: the changed text was overwritten"
done <<'ROWS'
20|0|yes|sub/o-oh.wav
1|1|no|Merkflunder.txt
ROWS

# A real full file system, as root: a small tmpfs as the documents folder, enlarged for the
# second start.
home="$root/home tmpfs"
mkdir -p "$home/Documents"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=48k tmpfs "$home/Documents" 2>/dev/null; then
    work="$home/Documents/Merkflunder"
    run_case "$root/no conf" "$home" "$program"
    grep -qF "Ist der Datenträger voll?" "$root/messages" 2>/dev/null || fail "tmpfs: nothing told"
    expect_whole_or_missing "$work"
    mount -o remount,size=1m "$home/Documents"
    run_case "$root/no conf" "$home" "$program"
    expect_started_in "$work"
    umount "$home/Documents"
else
    echo "SKIP: no tmpfs can be mounted here (needs root)"
fi

# Copies cut short by an earlier launcher (which copied in place and kept no manifest), or by a
# crash, come again; a teacher's text stays, also a shorter one.
home="$root/home cut short"
work="$home/Documents/Merkflunder"
mkdir -p "$work/sub"
: >"$work/Merkflunder.txt"
head -c 20480 "$demo/sub/o-oh.wav" >"$work/sub/o-oh.wav"
echo "Meine Anleitung." >"$work/Merkflunder.dok"
run_case "$root/no conf" "$home" "$program"
cmp -s "$demo/Merkflunder.txt" "$work/Merkflunder.txt" || fail "empty text not copied again"
cmp -s "$demo/sub/o-oh.wav" "$work/sub/o-oh.wav" || fail "cut-short cue not copied again"
[ "$(cat "$work/Merkflunder.dok")" = "Meine Anleitung." ] || fail "the teacher's documentation overwritten"
head -c 100 "$demo/sub/hex.jpg" >"$work/sub/hex.jpg"
: >"$work/Merkflunder.dok"
run_case "$root/no conf" "$home" "$program"
cmp -s "$demo/sub/hex.jpg" "$work/sub/hex.jpg" || fail "the launcher's own copy cut short not copied again"
[ ! -s "$work/Merkflunder.dok" ] || fail "an emptied file the launcher did not make was filled"

[ "$failures" -eq 0 ] || exit 1
echo "launcher_test: all passed"
