#!/bin/sh
# shellcheck disable=SC2016,SC2030,SC2031 # literal $HOME; each start sets its own PATH
# Runs merkflunder-start with home folders in a temporary place (with blanks in their names)
# and a stand-in program that records the folder it was started in.
# Usage: launcher_test.sh LAUNCHER DEMO_DIR
set -u
launcher=$1
demo=$2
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
        export MERKFLUNDER_WERKSTATT_PROGRAM="$workshop"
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

[ "$failures" -eq 0 ] || exit 1
echo "launcher_test: all passed"
